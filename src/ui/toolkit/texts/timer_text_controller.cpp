/*
 * Writes formatted values into text components, at each UpdateTimer call for the timer and once in
 * Awake for the version, and skips the write when the text reference is unset.
 */
#include "ui/toolkit/texts/timer_text_controller.h"

#include "platform/base/composite_format.h"
#include "platform/engine/application.h"
#include "platform/engine/ui/text.h"

namespace pev {

void TimerTextController::UpdateTimer(TimeSpan span) {
    if (timerText) timerText->SetText(Format(kFormat, span));
}

void VersionText::Awake() {
    if (verisonText) verisonText->SetText(kPrefix + engine::Application::version());
}

}  // namespace pev
