/*
 * Provides the surroundings the dialogue screen needs in a test. The constructor binds popup
 * manager, coroutine runner, database, checker and core model into the container of a ScreenRig
 * and points the static localization at a table owned by the rig. A test fills database and table
 * through Dialogue, shows a room through Room, then opens the screen and advances frames with
 * RunUntil. The database is bound by reference, so dialogues added after construction are seen
 * too.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/localization/localization_editor_classes.h"
#include "foundation/localization/localization_single_language.h"
#include "foundation/models/core_data_model.h"
#include "foundation/routines/coroutine_runner.h"
#include "meta/dialogue/dialogue_controller.h"
#include "meta/dialogue/dialogue_database.h"
#include "meta/screen/screen_rig.h"
#include "platform/engine/rendering/sprite.h"
#include "platform/tween/tween_types.h"
#include "ui/popup/popup_canvas_builder.h"
#include "ui/popup/popup_manager.h"
#include "ui/popup/popup_manager_installer.h"

namespace pev::test {

// The map's room loader and a popup manager in one container, with the shipped
// "Screen_Dialogue" over a dialogue database and a text table of the test's own.
class DialogueRig {
  public:
    // The input for one line: `key` becomes the Text of the DialogueLine, while `text` goes into
    // the localization table under that key. `speaker` also selects the portrait.
    struct Line {
        std::string speaker;
        std::string key;
        std::string text;
        DialogueType type = DialogueType::Normal;
    };

    DialogueRig() {
        tween::RegisterTweenEnums();
        auto* context = engine::GameObject::Create("PopupContext");
        popups = PopupCanvasBuilder::Build(*context);
        runner = engine::GameObject::Create("CoroutineRunner")->AddComponent<CoroutineRunner>();
        // The manager is built from the canvas parts, the runner and the rig's container and bus,
        // so all of these must exist before it.
        manager = std::make_shared<PopupManager>(popups->_popupParent, popups->_background,
                                                 engine::Ref<CoroutineRunner>(runner),
                                                 rig.container, rig.bus);
        auto& c = *rig.container;
        c.Bind<PopupManager>().FromInstance(manager);
        c.Bind<CoroutineRunner>().FromInstance(engine::Ref<CoroutineRunner>(runner));
        c.Bind<DialogueDatabase>().FromInstance(engine::Ref<DialogueDatabase>(&database));
        // Created by the container, which can supply the database bound just above.
        c.Bind<DialogueChecker>().AsSingle();
        c.Bind<CoreDataModel>().FromInstance(core);
        // The static localization is set by hand and marked as initialized, since LoadLocalization
        // is not called here.
        texts->language = SystemLanguage::English;
        LocalizationEditorClasses::localization = texts;
        LocalizationEditorClasses::initialized = true;
    }
    // Dispose runs in the destructor body, while the container and bus in `rig` are still alive.
    // The static localization is unloaded so that the rig's table does not reach the next test.
    ~DialogueRig() {
        if (manager) manager->Dispose();
        LocalizationEditorClasses::Unload();
    }

    // The room shown by the loader, with its progress list.
    bool Room(int room, std::vector<std::int32_t> stored) {
        // The progress is stored before the loader is made and woken, so the loader finds it when
        // it starts.
        rig.Progress(room, std::move(stored));
        rig.MakeLoader();
        return rig.Wake();
    }

    // The dialogue under `key`, its texts in the table.
    void Dialogue(const std::string& key, const std::vector<Line>& lines) {
        // A second call with the same key does not replace the first: it appends another entry,
        // and the database lookup returns the first one.
        auto list = std::make_unique<DialogueLineList>();
        for (const auto& line : lines) {
            DialogueLine entry;
            entry.Speaker = line.speaker;
            entry.SpeakerSprite = Sprite(line.speaker);
            entry.Text = line.key;
            entry.DialogueType = line.type;
            list->Lines.push_back(entry);
            texts->data.Set(line.key, line.text);
        }
        // The database gets the raw pointer and lists_ takes the ownership. Moving the unique_ptr
        // leaves the list at its address, so the reference stays valid.
        database.Dialogues.push_back({key, engine::Ref<DialogueLineList>(list.get())});
        lists_.push_back(std::move(list));
    }

    // Creates the sprite on the first request and returns the same one for that name afterwards.
    // Lines compare portraits by identity, so one speaker must keep one sprite. The unique_ptr
    // keeps its address stable while the vector grows.
    engine::Sprite* Sprite(const std::string& name) {
        for (auto& [n, s] : sprites_)
            if (n == name) return s.get();
        sprites_.emplace_back(name, std::make_unique<engine::Sprite>());
        return sprites_.back().second.get();
    }

    Popup* Screen() const { return manager->GetPopupWithGiveName(DialogueController::kScreenName); }
    bool ScreenOpen() const { return manager->IsPopupInStack(Screen()); }
    // Opens the screen and runs until its first line has started.
    DialogueController* Open() {
        manager->OpenPopup(DialogueController::kScreenName, false);
        return Controller();
    }
    // Null while the popup is not found or has no object in the scene, so a test can poll it
    // before the screen is there.
    DialogueController* Controller() const {
        Popup* screen = Screen();
        engine::GameObject* view = screen ? screen->ObjectInScene.Get() : nullptr;
        return view ? view->GetComponentInChildren<DialogueController>(true) : nullptr;
    }
    // Takes the same path as Controller for a component of another type, with the same null
    // results.
    template <class T>
    T* InView() const {
        Popup* screen = Screen();
        return screen && screen->ObjectInScene
                   ? screen->ObjectInScene->GetComponentInChildren<T>(true)
                   : nullptr;
    }
    // Runs until the condition holds (at most `frames` frames).
    bool RunUntil(const std::function<bool()>& done, int frames = 600) {
        return rig.world.RunUntil(done, frames);
    }

    // Declared first and therefore destroyed last, after the manager that was built on its
    // container and bus.
    ScreenRig rig;
    // Points to a component of a scene object, like `runner` below; the rig does not delete
    // either.
    PopupManagerInstaller* popups = nullptr;
    CoroutineRunner* runner = nullptr;
    std::shared_ptr<PopupManager> manager;
    DialogueDatabase database;
    std::shared_ptr<CoreDataModel> core = std::make_shared<CoreDataModel>();
    std::shared_ptr<LocalizationSingleLanguage> texts =
        std::make_shared<LocalizationSingleLanguage>();

  private:
    // Owns the lists that the database entries refer to.
    std::vector<std::unique_ptr<DialogueLineList>> lists_;
    std::vector<std::pair<std::string, std::unique_ptr<engine::Sprite>>> sprites_;
};

}  // namespace pev::test
