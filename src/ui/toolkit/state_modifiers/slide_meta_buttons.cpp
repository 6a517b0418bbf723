/*
 * Asks each listed element in turn to move, skipping empty references; nothing here waits for one
 * move to finish before requesting the next.
 */
#include "ui/toolkit/state_modifiers/slide_meta_buttons.h"

namespace pev {

void SlideOutMetaButtons::SlideElements() {
    for (const auto& element : _changePoisitionsList)
        if (element) element->MoveToNewPosition();
}

void SlideInMetaButtons::SlideElements() {
    for (const auto& element : _changePoisitionsList)
        if (element) element->MoveToDefaultPosition();
}

ChangePositionBase* SlideInMetaButtons::GetLastElement() const {
    return _changePoisitionsList.empty() ? nullptr : _changePoisitionsList.back().Get();
}

}  // namespace pev
