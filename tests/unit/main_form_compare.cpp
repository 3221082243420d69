/*
 * Checks the parts of a form description one field at a time with gtest's EXPECT macros, which do
 * not stop at a mismatch, so one run reports each field that differs. The functions for named
 * objects open a trace with the expected name, and gtest adds it to the failures below it, those
 * of the shared font comparison included. A field added to a description goes unchecked until it
 * gets a line here.
 */
#include "main_form_compare.h"

#include <gtest/gtest.h>

namespace formtest {

using namespace main_form;

void ExpectSameFont(const TFontDescription& actual, const TFontDescription& expected) {
  EXPECT_EQ(actual.Name, expected.Name) << "Font.Name";
  EXPECT_EQ(actual.Height, expected.Height) << "Font.Height";
  EXPECT_EQ(actual.Bold, expected.Bold) << "Font.Style fsBold";
  EXPECT_EQ(actual.Underline, expected.Underline) << "Font.Style fsUnderline";
  // Compared as ints, so that a mismatch prints two numbers whatever type holds the character set.
  EXPECT_EQ(int(actual.Charset), int(expected.Charset)) << "Font.Charset";
}

void ExpectSameWindow(const TWindowDescription& actual, const TWindowDescription& expected) {
  // The font comparison names only the field, so this trace must still be in scope when it is
  // called.
  SCOPED_TRACE("window " + expected.Name);
  EXPECT_EQ(actual.ClassName, expected.ClassName);
  EXPECT_EQ(actual.Name, expected.Name);
  EXPECT_EQ(actual.Caption, expected.Caption);
  EXPECT_EQ(actual.Left, expected.Left) << "Left";
  EXPECT_EQ(actual.Top, expected.Top) << "Top";
  EXPECT_EQ(actual.ClientWidth, expected.ClientWidth) << "ClientWidth";
  EXPECT_EQ(actual.ClientHeight, expected.ClientHeight) << "ClientHeight";
  ExpectSameFont(actual.Font, expected.Font);
  EXPECT_EQ(actual.Icon, expected.Icon) << "Icon";
  EXPECT_EQ(actual.PopupMenu, expected.PopupMenu) << "PopupMenu";
}

// The fields are compared whatever the kind of control: one that an expected control leaves out is
// checked at its default value, so a label that came with a stray MaxValue would fail here.
void ExpectSameControl(const TControlDescription& actual, const TControlDescription& expected) {
  SCOPED_TRACE("control " + expected.Name);
  EXPECT_EQ(actual.Name, expected.Name);
  EXPECT_EQ(actual.ClassName, expected.ClassName);
  EXPECT_EQ(actual.Kind, expected.Kind) << "kind";
  EXPECT_EQ(actual.Parent, expected.Parent) << "parent";
  EXPECT_EQ(actual.Left, expected.Left) << "Left";
  EXPECT_EQ(actual.Top, expected.Top) << "Top";
  EXPECT_EQ(actual.Width, expected.Width) << "Width";
  EXPECT_EQ(actual.Height, expected.Height) << "Height";
  EXPECT_EQ(actual.Text, expected.Text) << "Caption";
  EXPECT_EQ(actual.TabOrder, expected.TabOrder) << "TabOrder";
  EXPECT_EQ(actual.HasOwnFont, expected.HasOwnFont) << "a font of its own";
  // When only the actual control has a font of its own, the line above reports it and the font's
  // fields are skipped.
  if (expected.HasOwnFont) ExpectSameFont(actual.Font, expected.Font);
  EXPECT_EQ(actual.LinkColour, expected.LinkColour) << "Font.Color clHotLight";
  EXPECT_EQ(actual.HandCursor, expected.HandCursor) << "Cursor crHandPoint";
  EXPECT_EQ(actual.AutoSize, expected.AutoSize) << "AutoSize";
  EXPECT_EQ(actual.Default, expected.Default) << "Default";
  EXPECT_EQ(actual.Checked, expected.Checked) << "Checked";
  EXPECT_EQ(actual.MinValue, expected.MinValue) << "MinValue";
  EXPECT_EQ(actual.MaxValue, expected.MaxValue) << "MaxValue";
  EXPECT_EQ(actual.Value, expected.Value) << "Value";
  EXPECT_EQ(actual.Picture, expected.Picture) << "Picture";
  EXPECT_EQ(actual.Glyph, expected.Glyph) << "Glyph";
  EXPECT_EQ(actual.Tag, expected.Tag) << "Tag";
}

void ExpectSameMenuItem(const TMenuItemDescription& actual, const TMenuItemDescription& expected) {
  SCOPED_TRACE("menu item " + expected.Name);
  EXPECT_EQ(actual.Name, expected.Name);
  EXPECT_EQ(actual.Parent, expected.Parent) << "parent";
  EXPECT_EQ(actual.Caption, expected.Caption) << "Caption";
  EXPECT_EQ(actual.Visible, expected.Visible) << "Visible";
  EXPECT_EQ(actual.Default, expected.Default) << "Default";
}

void ExpectSameTimer(const TTimerDescription& actual, const TTimerDescription& expected) {
  SCOPED_TRACE("timer " + expected.Name);
  EXPECT_EQ(actual.Name, expected.Name);
  EXPECT_EQ(actual.Interval, expected.Interval) << "Interval";
  EXPECT_EQ(actual.Enabled, expected.Enabled) << "Enabled";
}

}  // namespace formtest
