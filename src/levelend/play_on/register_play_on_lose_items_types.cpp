/*
 * Registers the daily-event page and the components that fill the play-on pages, pairing each
 * registered field name with a member pointer. The compiler checks the pointers but not the
 * strings, so a renamed member needs its string looked at by hand.
 */
#include "levelend/play_on/register_play_on_lose_items_types.h"

#include "levelend/play_on/play_on_lose_items_content.h"
#include "platform/di/injectable_registry.h"

namespace pev {

void RegisterPlayOnLoseItemsTypes() {
    di::RegisterComponent<PlayOnItemDailyEvent>("PlayOnItemDailyEvent")
        .Field("description", &PlayOnItemDailyEvent::description)
        .Field("canOpen", &PlayOnItemDailyEvent::canOpen);
    // The life, crown, daily-event and win-streak objects are separate fields, next to the parent
    // for instantiated entries.
    di::RegisterComponent<PlayOnLoseItemsContent>("PlayOnLoseItemsContent")
        .Field("loseObjectsInstantiateParent",
               &PlayOnLoseItemsContent::loseObjectsInstantiateParent)
        .Field("lifeObject", &PlayOnLoseItemsContent::lifeObject)
        .Field("crownObjects", &PlayOnLoseItemsContent::crownObjects)
        .Field("dailyEventObject", &PlayOnLoseItemsContent::dailyEventObject)
        .Field("winStreakObject", &PlayOnLoseItemsContent::winStreakObject);
    di::RegisterComponent<PlayOnLoseItemDailyEvent>("PlayOnLoseItemDailyEvent")
        .Field("itemImage", &PlayOnLoseItemDailyEvent::itemImage)
        .Field("itemText", &PlayOnLoseItemDailyEvent::itemText);
    // Pairs the prefab of a mission entry with the parent meant for its instances.
    di::RegisterComponent<PlayOnMissionObjectsContent>("PlayOnMissionObjectsContent")
        .Field("missionObjectPrefab", &PlayOnMissionObjectsContent::missionObjectPrefab)
        .Field("missionsInstantiateParent",
               &PlayOnMissionObjectsContent::missionsInstantiateParent);
}

}  // namespace pev
