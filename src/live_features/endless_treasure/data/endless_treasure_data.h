#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/player_data/consumable_data.h"
#include "platform/base/json_fields.h"
#include "platform/engine/math/color.h"
#include "purchases/products/product_id.h"

namespace pev::json {

// A step's reward and product are objects that its copies share; each is written as the
// plain object, and a null or missing one reads as none.
template <class T>
struct SharedObjectCodec {
    static void Write(Json& out, const std::shared_ptr<T>& value) {
        if (!value) {
            out = nullptr;
            return;
        }
        detail::WriteValue(out, *value);
    }
    static bool Read(const Json& in, std::shared_ptr<T>& value, ReadContext& ctx) {
        if (in.is_null()) {
            value = nullptr;
            return true;
        }
        auto read = std::make_shared<T>();
        if (!detail::ReadValue(in, *read, ctx)) return false;
        value = std::move(read);
        return true;
    }
};

template <>
struct Codec<std::shared_ptr<ConsumableData>> : SharedObjectCodec<ConsumableData> {};
template <>
struct Codec<std::shared_ptr<ProductID>> : SharedObjectCodec<ProductID> {};

}  // namespace pev::json

namespace pev {

enum class EndlessTreasureStepType : std::int32_t { Free = 0, Rewarded = 1, IAP = 2 };
enum class EndlessTreasureLayOutTypeEnum : std::int32_t { Three = 3, Six = 6 };

// One step of the chain: how it is claimed and what it pays.
class EndlessTreasureStepDataModel {
  public:
    ::pev::EndlessTreasureStepType EndlessTreasureStepType = ::pev::EndlessTreasureStepType::Free;
    bool DontShowTheCloseButton = false;
    // Seconds a rewarded step waits, once current, before its ad may be watched.
    std::int64_t BeforeItBeginsDuration = 0;
    bool IsItCovered = false;
    std::shared_ptr<ConsumableData> ConsumableDataRewards = std::make_shared<ConsumableData>();
    std::shared_ptr<ProductID> EndlessTreasureProductID = std::make_shared<ProductID>();

    // The same values; the reward and the product are the same objects.
    EndlessTreasureStepDataModel Copy() const { return *this; }

    // The purchase step's store id for this platform; empty without a product.
    const std::string& ProductIdForPlatform() const;

    PEV_JSON_FIELDS(EndlessTreasureStepDataModel, EndlessTreasureStepType, DontShowTheCloseButton,
                    BeforeItBeginsDuration, IsItCovered, ConsumableDataRewards,
                    EndlessTreasureProductID)
};

// One treasure: its texts, how many steps it shows at once and their colours, its steps.
class EndlessTreasureData {
  public:
    std::string Key;
    std::string HeaderLocalizationKey;
    std::string SloganLocalizationKey;
    EndlessTreasureLayOutTypeEnum LayoutType = EndlessTreasureLayOutTypeEnum::Three;
    std::vector<engine::Color> StepBgColorsList;
    std::vector<EndlessTreasureStepDataModel> TreasureDataModelList;

    // Why the treasure cannot be shown (no steps, a layout other than 3 or 6, fewer colours
    // than the layout shows); empty when it can.
    std::string Fault() const;

    PEV_JSON_FIELDS(EndlessTreasureData, Key, HeaderLocalizationKey, SloganLocalizationKey,
                    LayoutType, StepBgColorsList, TreasureDataModelList)
};

// A live event's treasures: exactly two are the weekly pair ("Three" and "Six"), any other
// count a custom treasure (its first entry).
class EndlessTreasure {
  public:
    std::vector<EndlessTreasureData> EndlessTreasureDatas;

    PEV_JSON_FIELDS(EndlessTreasure, EndlessTreasureDatas)
};

}  // namespace pev
