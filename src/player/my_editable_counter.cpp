/*
 * Styles a native text control to match the painted counters; the base class does all the editing.
 */
#include "my_editable_counter.h"

#include "app_theme.h"
#include "my_counter.h"
#include "native_text_field.h"

MyEditableCounter::MyEditableCounter(wxWindow* parent, const wxString& text, const wxPoint& pos,
                                     const wxSize& size, const wxValidator& validator) {
  wxASSERT_MSG(parent != 0, "parent != 0");
  // Without wxTE_PROCESS_ENTER the control would send no wxEVT_TEXT_ENTER.
  Create(parent, wxID_ANY, text, pos, size,
         wxBORDER_NONE | wxTE_NOHIDESEL | wxTE_PROCESS_ENTER | wxTE_RIGHT, validator, "text");
  SetFont(MakeCounterFont());
  SetForegroundColour(ThemeColor(SPECIAL_COLOR));
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  ShrinkNativeTextField(this);
  // The minimum size is set as well, so that a sizer does not fall back on the control's best
  // size.
  SetMinSize(size);
  SetSize(size);
}

// The table stays as written.
// clang-format off
wxBEGIN_EVENT_TABLE(MyEditableCounter, wxTextCtrl)
  EVT_ERASE_BACKGROUND(MyEditableCounter::OnEraseBackground)
wxEND_EVENT_TABLE()
