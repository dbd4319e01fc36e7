/*
 * Builds fonts that differ only in their point size.
 */
#include "control_font.h"

wxFont MakeControlFont(int pointSize) {
  return wxFont(pointSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                wxEmptyString);
}
