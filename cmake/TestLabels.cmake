# Kinds of test, so that `ctest -L KIND` runs one kind: unit (portable, native), fuzz (the
# readers' corpora), windows (the Windows layer and settings window under Wine), linux-desktop
# (the Linux edition on a virtual desktop), desktop-matrix (the Linux edition on each desktop
# family: openbox, Xfce, KDE, GNOME, i3, sway, weston), e2e (the real program, either edition),
# package (installers and packages).

# skit_label_tests(LABEL): gives LABEL to every test this folder has added so far.
function(skit_label_tests label)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES LABELS ${label})
  endif()
endfunction()
