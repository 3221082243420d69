; The per-user installer of Skitterling and its uninstaller. Built by makensis from
; packaging/windows/CMakeLists.txt, which defines:
;   VERSION       major.minor.patch        VERSION_QUAD  major.minor.patch.0
;   PUBLISHER     COPYRIGHT                 ICON          the program's icon file
;   HOMEPAGE      the project's web page (the publisher link of the Apps entry)
;   EDITION       the language of the program's texts (Chinese, English): named wherever a user
;                 chooses or sees what is installed
;   WIZARD_BITMAP the picture of the finish page (164x314)
;   STAGE         folder holding Skitterling.exe, README.txt, LICENSE.txt, THIRD-PARTY.txt
;   OUTFILE       the installer to write
;
; Installs for the current user only, without administrator rights, under
; %LOCALAPPDATA%\Programs\Skitterling, with a Start-menu shortcut and an entry in Apps & Features.
; Silent: setup.exe /S [/D=folder]; uninstall.exe /S [/REMOVESETTINGS]. The folder may be
; given in double quotes as well, as Windows users write paths with spaces.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh

!define PROGRAM_EXE "Skitterling.exe"
!define UNINSTALLER_EXE "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Skitterling.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Skitterling"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Skitterling"
!define SETTINGS_KEY "Software\Skitterling"
; The program's main form: its window class, and the message that asks the program to close
; as its own close command does (it saves its settings and ends with exit code 0).
!define MAIN_FORM_CLASS "TfrmMain"
!define WM_CLOSEAPP 0x0469
!define CLOSE_TIMEOUT_MS 15000
!define /math CLOSE_TIMEOUT_STEPS ${CLOSE_TIMEOUT_MS} / 100
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0

Name "Skitterling ${VERSION} (${EDITION})"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Skitterling"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Skitterling ${VERSION} (${EDITION})"
; The line of the components page that tells the space they need: an uninstaller needs none.
!define SPACE_REQUIRED_TEXT 1023

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=0 "ProductName" "Skitterling"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Skitterling ${VERSION} setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_EXE}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD_BITMAP}"

; Every page: the window's caption as it is, without the blank subcaption the pages of the
; Modern UI add to it.
!macro PAGE_SHOWN PREFIX
  !define MUI_PAGE_CUSTOMFUNCTION_SHOW ${PREFIX}PageShown
!macroend

!insertmacro PAGE_SHOWN ""
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will install Skitterling ${VERSION}, the ${EDITION} edition, for you alone into the folder below. It replaces an installed Skitterling of either edition and keeps your settings. A running Skitterling will be closed first."
!insertmacro PAGE_SHOWN ""
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro PAGE_SHOWN ""
!insertmacro MUI_PAGE_INSTFILES
!insertmacro PAGE_SHOWN ""
!insertmacro MUI_PAGE_FINISH

!insertmacro PAGE_SHOWN "un."
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_TEXT "Choose what to remove"
!define MUI_PAGE_HEADER_SUBTEXT "Your settings are kept unless you tick them here."
!define MUI_COMPONENTSPAGE_TEXT_TOP "Skitterling itself is always removed. Your settings (how many cockroaches, on top, load at start) stay for a new installation unless you tick them."
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ComponentsShown
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro PAGE_SHOWN "un."
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function PageShown
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

Function un.PageShown
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

Function un.ComponentsShown
  Call un.PageShown
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $0 $0 ${SPACE_REQUIRED_TEXT}
  ShowWindow $0 ${SW_HIDE}
FunctionEnd

; /D= takes the rest of the command line as the folder, without quotes: NSIS cuts it off the
; command line it keeps, and drops a folder given in quotes. The process's own command line
; still has it: a folder in quotes is taken from there.
Function .onInit
  System::Call "kernel32::GetCommandLineW() w .r0"
  StrLen $1 $0
  StrCpy $2 -1
  ${For} $3 0 $1
    StrCpy $4 $0 4 $3
    ${If} $4 == " /D="
      StrCpy $2 $3
    ${EndIf}
  ${Next}
  ${If} $2 >= 0
    IntOp $2 $2 + 4
    StrCpy $4 $0 "" $2
    StrCpy $5 $4 1
    StrCpy $6 $4 1 -1
    ${If} $5 == '"'
    ${AndIf} $6 == '"'
      StrCpy $INSTDIR $4 -1 1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Ends every running Skitterling before its files are replaced or removed: each window of
; class TfrmMain gets WM_CLOSEAPP and its process is waited for. The error flag is set when
; one did not end within CLOSE_TIMEOUT_MS.
!macro DEFINE_CLOSE_RUNNING PREFIX
Function ${PREFIX}CloseRunningSkitterling
  Push $0
  Push $1
  Push $2
  Push $3
  ClearErrors
  ${Do}
    FindWindow $0 "${MAIN_FORM_CLASS}"
    ${If} $0 P= 0
      ${Break}
    ${EndIf}
    StrCpy $1 0
    System::Call "user32::GetWindowThreadProcessId(p $0, *i .r1)"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i $1) p .r2"
    System::Call "user32::PostMessageW(p $0, i ${WM_CLOSEAPP}, p 0, p 0)"
    ${If} $2 P<> 0
      System::Call "kernel32::WaitForSingleObject(p $2, i ${CLOSE_TIMEOUT_MS}) i .r3"
      System::Call "kernel32::CloseHandle(p $2)"
    ${Else}
      ; No handle on the process to wait for: wait for its window to go instead, as long.
      ; IsWindow answers 0 (the same as WAIT_OBJECT_0) once it has gone.
      ${For} $1 1 ${CLOSE_TIMEOUT_STEPS}
        Sleep 100
        System::Call "user32::IsWindow(p $0) i .r3"
        ${If} $3 = 0
          ${Break}
        ${EndIf}
      ${Next}
    ${EndIf}
    ${If} $3 <> ${WAIT_OBJECT_0}
      SetErrors
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING ""
!insertmacro DEFINE_CLOSE_RUNNING "un."

; Closes a running Skitterling; when it does not close, asks to retry (cancel when silent)
; and stops the installation or the removal.
!macro CLOSE_RUNNING_OR_STOP PREFIX
  ${Do}
    Call ${PREFIX}CloseRunningSkitterling
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    MessageBox MB_ICONEXCLAMATION|MB_RETRYCANCEL \
      "Skitterling is running and did not close.$\r$\nChoose Exit from its menu in the notification area, then Retry." \
      /SD IDCANCEL IDRETRY +2
    Abort "Skitterling is still running."
  ${Loop}
!macroend

Section "Skitterling" SecProgram
  SectionIn RO
  SetShellVarContext current
  !insertmacro CLOSE_RUNNING_OR_STOP ""

  SetOutPath "$INSTDIR"
  File "${STAGE}\${PROGRAM_EXE}"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  File "${STAGE}\THIRD-PARTY.txt"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_EXE}"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM_EXE}" "" "$INSTDIR\${PROGRAM_EXE}" 0 SW_SHOWNORMAL "" \
    "Cockroaches on the desktop"

  ; The entry in Apps & Features (Programs and Features), for this user.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Skitterling (${EDITION})"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER_EXE}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER_EXE}" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Replaces the path on the top of the stack by its long form, when the file is there to tell
; it; otherwise leaves it as it is.
Function un.LongPath
  Exch $0
  Push $1
  Push $2
  System::Call "kernel32::GetLongPathNameW(w r0, w .r1, i ${NSIS_MAX_STRLEN}) i .r2"
  ${If} $2 > 0
  ${AndIf} $2 < ${NSIS_MAX_STRLEN}
    StrCpy $0 $1
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; The start-up entry is the program's: it writes its own path there, in quotes, when "load at
; system start" is ticked. It is removed only when it starts the program being removed; an
; entry of another copy (a portable one, another folder) stays.
Function un.RemoveRunEntry
  Push $0
  Push $1
  Push $2
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${RUN_VALUE}"
  ${IfNot} ${Errors}
    ExpandEnvStrings $0 $0
    ; The program's file is the first quoted part, or the whole value when it has no quotes.
    StrCpy $1 $0 1
    ${If} $1 == '"'
      StrCpy $0 $0 "" 1
      StrCpy $2 0
      ${Do}
        StrCpy $1 $0 1 $2
        ${If} $1 == '"'
        ${OrIf} $1 == ""
          ${Break}
        ${EndIf}
        IntOp $2 $2 + 1
      ${Loop}
      StrCpy $0 $0 $2
    ${EndIf}
    ; Compared by their long forms (the same file may be named by its short 8.3 name),
    ; ignoring case as Windows does (LogicLib's == ignores case).
    Push $0
    Call un.LongPath
    Pop $0
    Push "$INSTDIR\${PROGRAM_EXE}"
    Call un.LongPath
    Pop $1
    ${If} $0 == $1
      DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
    ${EndIf}
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Section "un.Skitterling" SecUnProgram
  SectionIn RO
  SetShellVarContext current
  ; First the program ends (saving its settings, and rewriting its start-up entry when that
  ; is ticked), so that what it writes as it closes is seen below.
  !insertmacro CLOSE_RUNNING_OR_STOP "un."
  ; While the program file is still there, so that its long name can be found.
  Call un.RemoveRunEntry

  Delete "${SHORTCUT}"
  Delete "$INSTDIR\${PROGRAM_EXE}"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY.txt"
  Delete "$INSTDIR\${UNINSTALLER_EXE}"
  ; Only when empty: anything the user put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Section /o "un.Your settings" SecUnSettings
  DeleteRegKey HKCU "${SETTINGS_KEY}"
SectionEnd

Function un.onInit
  ; Silent removal keeps the settings unless /REMOVESETTINGS is given; the interactive one
  ; starts with the same choice, which the user may change.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVESETTINGS" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecUnSettings}
  ${EndIf}
FunctionEnd
