// Marks the controls that carry text, so that font changes can be applied to every one of them.
#pragma once

class MyTextBase {};
