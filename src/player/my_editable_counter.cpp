#include "my_editable_counter.h"

#include "app_theme.h"
#include "my_counter.h"
#include "text_field_style.h"

wxBEGIN_EVENT_TABLE(MyEditableCounter, wxTextCtrl)
    EVT_ERASE_BACKGROUND(MyEditableCounter::OnEraseBackground) wxEND_EVENT_TABLE()

        MyEditableCounter::MyEditableCounter(wxWindow* parent, const wxString& text,
                                             const wxPoint& pos, const wxSize& size,
                                             const wxValidator& validator) {
  wxASSERT_MSG(parent != 0, "parent != 0");
  Create(parent, wxID_ANY, text, pos, size,
         wxBORDER_NONE | wxTE_NOHIDESEL | wxTE_PROCESS_ENTER | wxTE_RIGHT, validator, "text");
  SetFont(MakeCounterFont());
  SetForegroundColour(ThemeColor(SPECIAL_COLOR));
  SetBackgroundColour(ThemeColor(DARK_BACKGROUND_COLOR));
  ShrinkTextField(this, size);
}
