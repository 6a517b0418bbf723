/*
 * Plays one dialogue from its lines to the closing of its screen. Start loads the lines for the
 * room's current progress, sets portraits, header and indicator from the first line, then runs the
 * opening, which slides in the black bands and shows that line. Each line takes a display
 * coroutine that animates the speakers and then waits on a typewriter coroutine. A click either
 * completes the text or moves on, and moving on from the last line ends the dialogue. The setup
 * must come before the opening, since showing a line removes it from the queue that the setup
 * reads.
 */
#include "meta/dialogue/dialogue_controller.h"

#include <map>
#include <utility>
#include <vector>

#include "foundation/localization/get_translation_from_localized_texts.h"
#include "platform/base/composite_format.h"
#include "platform/engine/debug.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"

namespace pev {
namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The byte length of the UTF-8 sequence that starts with `lead` (a stray byte counts 1).
std::size_t SequenceLength(unsigned char lead) {
    // The lead byte alone gives the length: 0xF0 and up starts four bytes, 0xE0 three, 0xC0 two.
    // Continuation bytes are not checked.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The byte offset after the first `units` code points (the text's end when it is shorter).
std::size_t ByteOffset(std::string_view text, std::size_t units) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < units && offset < text.size(); ++i)
        offset += SequenceLength(static_cast<unsigned char>(text[offset]));
    // A sequence cut short at the end can push the offset past the text, so it is clamped to keep
    // substr in range.
    return offset < text.size() ? offset : text.size();
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

}  // namespace

void DialogueController::Construct(engine::Ref<DialogueDatabase> dialogueDatabase,
                                   engine::Ref<ConceptLoader> conceptLoader,
                                   std::shared_ptr<PopupManager> popupManager) {
    _dialogueDatabase = dialogueDatabase;
    _conceptLoader = conceptLoader;
    _popupManager = std::move(popupManager);
}

std::size_t DialogueController::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    // Steps from lead byte to lead byte, so "é!" counts 2 although it takes 3 bytes.
    for (std::size_t offset = 0; offset < text.size(); ++count)
        offset += SequenceLength(static_cast<unsigned char>(text[offset]));
    return count;
}

std::string DialogueController::TypewriterStep(std::string_view text, std::size_t units) {
    // The split falls between code points, never inside a well-formed one. For "Hi" and 1 unit the
    // result is "H", the tag, then "i": the full text is present at every step and only the tag
    // moves.
    const std::size_t split = ByteOffset(text, units);
    std::string shown(text.substr(0, split));
    shown += kHiddenTag;
    shown += text.substr(split);
    return shown;
}

void DialogueController::Start() {
    LoadLines();
    LayoutSpeakers();
    SetHeaderAndIndicator();
    StartDialogue();
}

void DialogueController::OnDestroy() {
    _currentDisplayRoutine = {};
    _typewriterRoutine = {};
}

void DialogueController::StartDialogue() {
    StartCoroutine(Opening());
}

void DialogueController::LoadLines() {
    const ConceptController* room = _conceptLoader ? _conceptLoader->ConceptController() : nullptr;
    // Without a room both indices fall back to 0, and the database is still asked for that
    // dialogue.
    _conceptIndex = room ? room->ConceptIndex() : 0;
    _sequenceIndex = room ? room->LastCompletedQuestIndex() : 0;
    _currentDialogueLines.clear();
    const auto* lines =
        _dialogueDatabase ? _dialogueDatabase->GetDialogue(_conceptIndex, _sequenceIndex) : nullptr;
    if (lines) _currentDialogueLines.assign(lines->begin(), lines->end());
    // The first line is only copied here. It stays in the queue for ShowNextLine to take.
    if (!_currentDialogueLines.empty()) _currentLine = _currentDialogueLines.front();
}

void DialogueController::LayoutSpeakers() {
    if (_currentDialogueLines.empty()) return;
    std::vector<std::string> order;
    std::map<std::string, engine::Ref<engine::Sprite>> sprites;
    _isMainCharacterInDialogue = false;
    for (const auto& line : _currentDialogueLines) {
        if (line.Speaker == _mainCharacter) _isMainCharacterInDialogue = true;
        // The map keeps the sprite of a speaker's first line, and the separate list keeps the
        // order of appearance, which a sorted map would lose.
        if (sprites.emplace(line.Speaker, line.SpeakerSprite).second) order.push_back(line.Speaker);
    }
    const DialogueLine& first = _currentDialogueLines.front();
    // The main character takes the left side whenever they speak at all, otherwise the first
    // speaker does. The right side goes to the first other speaker: for lines by B, A, B with A as
    // main character, A stands left and B right. Further speakers get no portrait at this point.
    _currentLeftSpeaker = _isMainCharacterInDialogue ? _mainCharacter : first.Speaker;
    _currentRightSpeaker.clear();
    if (order.size() > 1) {
        for (const auto& speaker : order) {
            if (speaker == _currentLeftSpeaker) continue;
            _currentRightSpeaker = speaker;
            break;
        }
    }
    _currentLeftSprite = sprites[_currentLeftSpeaker];
    _currentRightSprite = _currentRightSpeaker.empty() ? engine::Ref<engine::Sprite>()
                                                       : sprites[_currentRightSpeaker];
    // Recording the first speaker here means DisplayLine does not treat the opening line as a
    // change of speaker, so its header does not grow in again.
    _currentSpeaker = first.Speaker;
    _currentSprite = first.SpeakerSprite;

    const bool firstOnLeft = IsLeft(first);
    if (engine::Image* left = Portrait(true)) {
        left->SetSprite(_currentLeftSprite.Get());
        Show(left, true);
    }
    engine::Image* right = Portrait(false);
    if (_currentRightSpeaker.empty()) {
        Show(right, false);
    } else if (right) {
        right->SetSprite(_currentRightSprite.Get());
        Show(right, true);
    }
    // The first speaker in the speaking look, the other side listening.
    if (engine::Image* speaking = Portrait(firstOnLeft)) {
        // Scale tweens belong to the transform and colour tweens to the image, so both are killed.
        // A running one would overwrite the look set below.
        tween::Kill(speaking->transform());
        tween::Kill(speaking);
        speaking->transform()->SetLocalScale(LookScale(firstOnLeft, true));
        speaking->SetColor(kWhite);
    }
    if (!_currentRightSpeaker.empty()) SetListeningLook(!firstOnLeft);
    // The right portrait faces left in every look.
    if (right && _currentRightSpeaker.empty())
        right->transform()->SetLocalScale(LookScale(false, true));
}

void DialogueController::SetHeaderAndIndicator() {
    if (_currentDialogueLines.empty()) {
        Show(_headerLeft.Get(), false);
        Show(_headerRight.Get(), false);
        Show(_dialogueArrow.Get(), false);
        Show(_dialogueCircle.Get(), false);
        return;
    }
    const DialogueLine& first = _currentDialogueLines.front();
    ShowHeader(IsLeft(first), first.Speaker);
    ShowIndicator(first.DialogueType, IsLeft(first));
}

engine::Routine DialogueController::Opening() {
    // With no lines, the dialogue ends without a started event, but the ended event still goes out
    // and the screen still closes.
    if (_currentDialogueLines.empty()) {
        engine::Debug::Log(Format(kNoDialogue, _conceptIndex, _sequenceIndex), this);
        EndDialogue();
        co_return;
    }
    dialogueStarted_.Invoke();
    // The top band is not waited for. The bottom one starts a step later with the same duration,
    // so its completion marks the end of the slide.
    if (_topBlack) tween::AnchorMove(_topBlack.Get(), {0.0f, 0.0f}, _slideBlackAreasDuration);
    co_yield nullptr;
    if (_botBlack) {
        tween::Tween bottom =
            tween::AnchorMove(_botBlack.Get(), {0.0f, 0.0f}, _slideBlackAreasDuration);
        co_yield bottom.WaitForCompletion();
    }
    // Clicks are ignored until this is set, so a tap during the slide cannot take a line.
    _isDialogueActive = true;
    ShowNextLine();
}

void DialogueController::ShowNextLine() {
    // The normal end as well: a click after the last line finds the queue empty.
    if (_currentDialogueLines.empty()) {
        EndDialogue();
        return;
    }
    // Copied before the pop, which destroys the front element.
    _currentLine = _currentDialogueLines.front();
    _currentDialogueLines.pop_front();
    if (_currentDisplayRoutine) StopCoroutine(_currentDisplayRoutine);
    _currentDisplayRoutine = StartCoroutine(DisplayLine(_currentLine));
}

void DialogueController::SetCurrentLine(const DialogueLine& line) {
    _currentLine = line;
    lineChanged_.Invoke(_currentLine);
}

// Shows one line in two stages, first the portrait transition and then the typing. The line is
// taken by value because the coroutine still needs it after its caller has returned.
engine::Routine DialogueController::DisplayLine(DialogueLine line) {
    SetCurrentLine(line);
    lineStarted_.Invoke(line);
    _isTypingComplete = false;
    if (_dialogueText) _dialogueText->SetText("");
    const bool left = IsLeft(line);
    ShowIndicator(line.DialogueType, left);

    // The tweens are joined, so they run side by side and the wait below lasts one transition, not
    // the sum of them.
    tween::Sequence group = tween::CreateSequence();
    if (engine::Image* other = Portrait(!left)) {
        group.Join(
            tween::Scale(other->transform(), LookScale(!left, false), _speakerTransitionDuration)
                .SetEase(transitionEase));
        group.Join(tween::To(other, &engine::Image::color, &engine::Image::SetColor,
                             _inactiveSpeakerColor, _speakerTransitionDuration));
    }
    // Read before the side's sprite is updated further down, so a changed expression of the same
    // speaker is noticed too. If neither speaker nor sprite changed, the speaking portrait is left
    // alone.
    const engine::Sprite* held = left ? _currentLeftSprite.Get() : _currentRightSprite.Get();
    const bool newSpeaker = line.Speaker != _currentSpeaker;
    if (engine::Image* speaking = Portrait(left);
        speaking && (newSpeaker || line.SpeakerSprite.Get() != held)) {
        speaking->SetSprite(line.SpeakerSprite.Get());
        Show(speaking, true);
        // Starts from the listening look so that the tweens have something to grow and brighten
        // from.
        speaking->transform()->SetLocalScale(LookScale(left, false));
        speaking->SetColor(_inactiveSpeakerColor);
        group.Join(
            tween::Scale(speaking->transform(), LookScale(left, true), _speakerTransitionDuration)
                .SetEase(transitionEase));
        group.Join(tween::To(speaking, &engine::Image::color, &engine::Image::SetColor, kWhite,
                             _speakerTransitionDuration));
    }
    if (newSpeaker) {
        ShowHeader(left, line.Speaker);
        engine::GameObject* header = left ? _headerLeft.Get() : _headerRight.Get();
        if (header) {
            header->transform()->SetLocalScale(0.0f);
            group.Join(tween::Scale(header->transform(), 1.0f, _speakerTransitionDuration));
        }
    }
    co_yield group.WaitForCompletion();

    (left ? _currentLeftSprite : _currentRightSprite) = line.SpeakerSprite;
    // Updated only after the transition, as the comparisons above need the previous speaker.
    _currentSpeaker = line.Speaker;
    _currentSprite = line.SpeakerSprite;
    _typewriterRoutine = StartCoroutine(Typewriter(LocalizedText(line)));
    co_yield _typewriterRoutine;
    _isTypingComplete = true;
}

engine::Routine DialogueController::Typewriter(std::string text) {
    _canSkipWriter = true;
    if (_dialogueText) _dialogueText->SetText("");
    const std::size_t units = CodePointCount(text);
    // Runs from 0 to the count inclusive, so "Hi" takes three steps: nothing, "H" and "Hi"
    // visible. The last step also waits before completion is announced, and an empty text still
    // takes one step.
    for (std::size_t i = 0; i <= units; ++i) {
        if (_dialogueText) _dialogueText->SetText(TypewriterStep(text, i));
        co_yield engine::WaitForSeconds(_typewriterSpeed);
    }
    _typewriterRoutine = {};
    typewriterCompleted_.Invoke();
}

void DialogueController::HandleNextButtonClick() {
    // Before the bands are in (and after the end) there is no line to move on from.
    if (!_isDialogueActive) return;
    // The first click on a line still being typed completes it; the next one moves on.
    if (_isTypingComplete)
        ShowNextLine();
    else
        SkipTypewriter();
}

void DialogueController::SkipTypewriter() {
    if (!_canSkipWriter) return;
    // Both coroutines are stopped, so neither reaches its own ending. The full text, the completed
    // flag and the completed event therefore have to be supplied here.
    if (_currentDisplayRoutine) StopCoroutine(_currentDisplayRoutine);
    if (_typewriterRoutine) StopCoroutine(_typewriterRoutine);
    _currentDisplayRoutine = {};
    if (_dialogueText) _dialogueText->SetText(LocalizedText(_currentLine));
    _typewriterRoutine = {};
    _isTypingComplete = true;
    // Typewriter sets this again when it starts, so after a skip, a click during the next line's
    // portrait transition does nothing.
    _canSkipWriter = false;
    typewriterCompleted_.Invoke();
}

void DialogueController::EndDialogue() {
    // Cleared before the event and the closing, so that a click arriving from then on is ignored.
    _isDialogueActive = false;
    dialogueEnded_.Invoke();
    if (_popupManager) _popupManager->ClosePopup(kScreenName, false);
}

engine::Image* DialogueController::Portrait(bool left) const {
    return left ? _speakerImage1.Get() : _speakerImage2.Get();
}

void DialogueController::ShowIndicator(pev::DialogueType type, bool left) {
    // The negative x scale mirrors the indicator for a speaker on the right.
    const engine::Vector3 facing{left ? 1.0f : -1.0f, 1.0f, 1.0f};
    for (auto [image, kind] : {std::pair{_dialogueArrow.Get(), pev::DialogueType::Normal},
                               std::pair{_dialogueCircle.Get(), pev::DialogueType::Bubble}}) {
        if (!image) continue;
        // The arrow goes with Normal and the circle with Bubble; for any other type both are
        // hidden.
        Show(image, type == kind);
        image->transform()->SetLocalScale(facing);
    }
}

void DialogueController::ShowHeader(bool left, const std::string& speaker) {
    engine::GameObject* shown = left ? _headerLeft.Get() : _headerRight.Get();
    // The other side is hidden first, so two names never stay up together, even if this side has
    // no header.
    Show(left ? _headerRight.Get() : _headerLeft.Get(), false);
    if (!shown) return;
    shown->SetActive(true);
    if (auto* label = shown->GetComponentInChildren<engine::Text>(true))
        label->SetText(_nameFormatter ? _nameFormatter->FormatSpeakerName(speaker)
                                      : NameFormatter::SplitCamelCase(speaker));
}

engine::Vector3 DialogueController::LookScale(bool left, bool speaking) const {
    const float scale = speaking ? _activeSpeakerScale : _inactiveSpeakerScale;
    // The right side is mirrored through x alone: a scale of 1.2 gives (1.2, 1.2, 1) on the left
    // and (-1.2, 1.2, 1) on the right.
    return {left ? scale : -scale, scale, 1.0f};
}

// Puts a portrait straight into the listening look without animation, for the setup before the
// first line.
void DialogueController::SetListeningLook(bool left) {
    engine::Image* portrait = Portrait(left);
    if (!portrait) return;
    tween::Kill(portrait->transform());
    tween::Kill(portrait);
    portrait->transform()->SetLocalScale(LookScale(left, false));
    portrait->SetColor(_inactiveSpeakerColor);
}

std::string DialogueController::LocalizedText(const DialogueLine& line) const {
    // A line's Text is a localization key, not the words to show. The skip button parses the same
    // key.
    return GetTranslationFromLocalizedTexts::GetLocalizedText(line.Text);
}

}  // namespace pev
