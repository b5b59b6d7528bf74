#include "gesture/TGesture.h"

// Out of line so the vtable has one home.
TGesture::~TGesture() = default;
