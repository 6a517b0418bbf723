#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "meta/dialogue/dialogue_database.h"
#include "meta/dialogue/name_formatter.h"
#include "meta/loading/concept_loader.h"
#include "platform/base/event.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/color.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/tween/ease.h"
#include "ui/popup/popup_manager.h"

namespace pev {

// The dialogue screen "Screen_Dialogue": it plays the dialogue of the loaded room's progress
// point once, line by line. The main character stands on the left, everyone else on the
// right (that portrait mirrored); the speaking portrait is full size and bright, the
// listening one smaller and dimmed. Each line types itself in; a tap shows the whole line,
// the next tap the next line, and after the last line the screen closes.
class DialogueController : public engine::Behaviour {
  public:
    static constexpr const char* kTypeName = "DialogueController";
    static constexpr const char* kScreenName = "Screen_Dialogue";
    static constexpr const char* kNoDialogue = "No dialogue found for concept {0}, sequence {1}";
    // Hides the rest of a line while keeping its layout.
    static constexpr const char* kHiddenTag = "<color=#00000000>";

    // Screen fields.
    std::string _mainCharacter;
    engine::Ref<engine::Text> _dialogueText;
    engine::Ref<engine::Image> _speakerImage1;
    engine::Ref<engine::Image> _speakerImage2;
    engine::Ref<engine::Image> _dialogueArrow;
    engine::Ref<engine::Image> _dialogueCircle;
    engine::Ref<engine::RectTransform> _topBlack;
    engine::Ref<engine::RectTransform> _botBlack;
    engine::Ref<engine::GameObject> _headerLeft;
    engine::Ref<engine::GameObject> _headerRight;
    engine::Ref<NameFormatter> _nameFormatter;
    tween::Ease transitionEase = tween::Ease::OutQuad;
    float _typewriterSpeed = 0.05f;
    float _speakerTransitionDuration = 0.5f;
    float _slideBlackAreasDuration = 0.3f;
    float _activeSpeakerScale = 1.0f;
    float _inactiveSpeakerScale = 0.8f;
    engine::Color _inactiveSpeakerColor{0.5f, 0.5f, 0.5f, 1.0f};

    void Construct(engine::Ref<DialogueDatabase> dialogueDatabase,
                   engine::Ref<ConceptLoader> conceptLoader,
                   std::shared_ptr<PopupManager> popupManager);

    // Process-wide: the decoration screen's pins hide while a dialogue plays.
    static EventSink<> OnDialogueStarted() { return dialogueStarted_.AsSink(); }
    static EventSink<> OnDialogueEnded() { return dialogueEnded_.AsSink(); }
    EventSink<const DialogueLine&> OnDialogueLineStarted() { return lineStarted_.AsSink(); }
    EventSink<const DialogueLine&> OnDialogueLineChanged() { return lineChanged_.AsSink(); }
    EventSink<> OnTypewriterCompleted() { return typewriterCompleted_.AsSink(); }

    // The tap on the dialogue: the next line once this one has typed, else the whole line.
    void HandleNextButtonClick();
    void SkipTypewriter();
    void EndDialogue();
    // Runs the opening again (nothing in the game calls it).
    void StartDialogue();

    bool IsDialogueActive() const { return _isDialogueActive; }
    bool IsTypewriterActive() const { return static_cast<bool>(_typewriterRoutine); }
    bool IsTypingComplete() const { return _isTypingComplete; }
    const DialogueLine& CurrentLine() const { return _currentLine; }
    void SetCurrentLine(const DialogueLine& line);
    const std::string& CurrentLeftSpeaker() const { return _currentLeftSpeaker; }
    const std::string& CurrentRightSpeaker() const { return _currentRightSpeaker; }

    // The first `units` code points of `text`, the hiding tag, then the rest; a step never
    // cuts a character of the UTF-8 text.
    static std::string TypewriterStep(std::string_view text, std::size_t units);
    static std::size_t CodePointCount(std::string_view text);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void LoadLines();
    void LayoutSpeakers();
    void SetHeaderAndIndicator();
    void ShowNextLine();
    engine::Routine Opening();
    engine::Routine DisplayLine(DialogueLine line);
    engine::Routine Typewriter(std::string text);

    bool IsLeft(const DialogueLine& line) const { return line.Speaker == _currentLeftSpeaker; }
    engine::Image* Portrait(bool left) const;
    void ShowIndicator(pev::DialogueType type, bool left);
    void ShowHeader(bool left, const std::string& speaker);
    // Scale (mirrored on the right) and tint of a portrait in one of its two looks.
    engine::Vector3 LookScale(bool left, bool speaking) const;
    void SetListeningLook(bool left);
    std::string LocalizedText(const DialogueLine& line) const;

    engine::Ref<DialogueDatabase> _dialogueDatabase;
    engine::Ref<ConceptLoader> _conceptLoader;
    std::shared_ptr<PopupManager> _popupManager;

    std::deque<DialogueLine> _currentDialogueLines;
    DialogueLine _currentLine;
    bool _isTypingComplete = true;
    bool _canSkipWriter = false;
    engine::Coroutine _typewriterRoutine;
    engine::Coroutine _currentDisplayRoutine;
    std::string _currentLeftSpeaker;
    std::string _currentRightSpeaker;
    std::string _currentSpeaker;
    engine::Ref<engine::Sprite> _currentLeftSprite;
    engine::Ref<engine::Sprite> _currentRightSprite;
    engine::Ref<engine::Sprite> _currentSprite;
    bool _isMainCharacterInDialogue = false;
    bool _isDialogueActive = false;
    std::int32_t _conceptIndex = 0;
    std::int32_t _sequenceIndex = 0;

    Event<const DialogueLine&> lineStarted_;
    Event<const DialogueLine&> lineChanged_;
    Event<> typewriterCompleted_;
    static inline Event<> dialogueStarted_;
    static inline Event<> dialogueEnded_;
};

}  // namespace pev
