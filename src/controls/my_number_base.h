// Marks the controls that carry a number (sliders, integer and spin fields).
#pragma once

class MyNumberBase {};
