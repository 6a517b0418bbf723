/*
 * Checks the easing functions as plain arithmetic, with no frames or tweens involved. Evaluate is
 * compared with a table of reference values, with the mirror rule between in and out curves, and
 * with hand-worked cases for the parameters and the flash curves. The remaining tests cover how an
 * ease is identified from outside: by numeric code through EaseFromCode, and by name or number in
 * a document through FieldCodec.
 */
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/field_codec.h"
#include "platform/engine/read_context.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_types.h"
#include "support/log_capture.h"

namespace pev::tween {
namespace {

// One curve of the reference table. The samples must stay in the order of the fractions array in
// the test, which pairs them by index.
struct EaseRow {
    Ease ease;
    std::array<float, 3> at;  // values at 0.25, 0.5 and 0.75
};

// Reference values of the standard curves, from an independent implementation.
const std::vector<EaseRow> kTable = {
    {Ease::Linear, {0.2500000f, 0.5000000f, 0.7500000f}},
    {Ease::InSine, {0.0761205f, 0.2928932f, 0.6173166f}},
    {Ease::OutSine, {0.3826834f, 0.7071068f, 0.9238795f}},
    {Ease::InOutSine, {0.1464466f, 0.5000000f, 0.8535534f}},
    {Ease::InQuad, {0.0625000f, 0.2500000f, 0.5625000f}},
    {Ease::OutQuad, {0.4375000f, 0.7500000f, 0.9375000f}},
    {Ease::InOutQuad, {0.1250000f, 0.5000000f, 0.8750000f}},
    {Ease::InCubic, {0.0156250f, 0.1250000f, 0.4218750f}},
    {Ease::OutCubic, {0.5781250f, 0.8750000f, 0.9843750f}},
    {Ease::InOutCubic, {0.0625000f, 0.5000000f, 0.9375000f}},
    {Ease::InQuart, {0.0039062f, 0.0625000f, 0.3164062f}},
    {Ease::OutQuart, {0.6835938f, 0.9375000f, 0.9960938f}},
    {Ease::InOutQuart, {0.0312500f, 0.5000000f, 0.9687500f}},
    {Ease::InQuint, {0.0009766f, 0.0312500f, 0.2373047f}},
    {Ease::OutQuint, {0.7626953f, 0.9687500f, 0.9990234f}},
    {Ease::InOutQuint, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InExpo, {0.0055243f, 0.0312500f, 0.1767767f}},
    {Ease::OutExpo, {0.8232233f, 0.9687500f, 0.9944757f}},
    {Ease::InOutExpo, {0.0156250f, 0.5000000f, 0.9843750f}},
    {Ease::InCirc, {0.0317542f, 0.1339746f, 0.3385622f}},
    {Ease::OutCirc, {0.6614378f, 0.8660254f, 0.9682458f}},
    {Ease::InOutCirc, {0.0669873f, 0.5000000f, 0.9330127f}},
    {Ease::InElastic, {-0.0055243f, -0.0156250f, 0.0883883f}},
    {Ease::OutElastic, {0.9116117f, 1.0156250f, 1.0055243f}},
    {Ease::InOutElastic, {0.0119694f, 0.5000000f, 0.9880306f}},
    {Ease::InBack, {-0.0641366f, -0.0876975f, 0.1825903f}},
    {Ease::OutBack, {0.8174097f, 1.0876975f, 1.0641366f}},
    {Ease::InOutBack, {-0.0996818f, 0.5000000f, 1.0996818f}},
    {Ease::InBounce, {0.0273438f, 0.2343750f, 0.5273438f}},
    {Ease::OutBounce, {0.4726562f, 0.7656250f, 0.9726562f}},
    {Ease::InOutBounce, {0.1171875f, 0.5000000f, 0.8828125f}},
};

TEST(EaseTest, StandardCurvesMatchTheReferenceTableAndMeetTheirEnds) {
    const std::array<float, 3> fractions = {0.25f, 0.5f, 0.75f};
    for (const auto& row : kTable) {
        SCOPED_TRACE(std::string(EaseName(row.ease)));
        for (std::size_t i = 0; i < fractions.size(); ++i) {
            EXPECT_NEAR(Evaluate(row.ease, fractions[i]), row.at[i], 2e-5f)
                << "at " << fractions[i];
        }
        // Back and elastic curves leave the 0..1 range on the way, but their ends must still be
        // exact, or a tween would not start and stop on its values.
        EXPECT_NEAR(Evaluate(row.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 1.0f), 1.0f, 1e-6f);
        // Outside 0..1 the time is clamped.
        EXPECT_EQ(Evaluate(row.ease, -0.5f), Evaluate(row.ease, 0.0f));
        EXPECT_EQ(Evaluate(row.ease, 1.5f), Evaluate(row.ease, 1.0f));
    }
}

TEST(EaseTest, OutCurvesMirrorTheirInCurves) {
    // Only curves with separate in and out forms belong here; the in-out forms are not half of
    // such a pair.
    const std::vector<std::pair<Ease, Ease>> pairs = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
        {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
        {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InElastic, Ease::OutElastic},
        {Ease::InBack, Ease::OutBack},   {Ease::InBounce, Ease::OutBounce},
    };
    for (const auto& [in, out] : pairs) {
        // Ten samples from about 0.05 to 0.95. The ends are left to the table test.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            // An out curve is its in curve turned by half a circle. InQuad at 0.25 is 0.0625, so
            // OutQuad at 0.75 has to be 1 - 0.0625 = 0.9375.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 2e-5f)
                << EaseName(out) << " at " << t;
        }
    }
}

TEST(EaseTest, UnsetPlaysTheDefaultOutQuadAndParametersShapeBackAndElastic) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    // Out-quad gives 1 - (1 - 0.5)^2 = 0.75, which tells it apart from linear at 0.5 and in-quad
    // at 0.25.
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.5f), 0.75f);
    // A larger overshoot dips further before the start.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f));
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: cubic
    // A shorter period oscillates faster: the curves differ, and both still end at 1.
    EXPECT_NE(Evaluate(Ease::OutElastic, 0.2f, 1.0f, 0.1f), Evaluate(Ease::OutElastic, 0.2f));
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutElastic, 1.0f, 1.0f, 0.1f), 1.0f);
}

TEST(EaseTest, FlashCurvesTravelStrokesBetweenStartAndEnd) {
    struct Case {
        Ease ease;
        // Goes in as Evaluate's third argument, the same slot that carries the overshoot for the
        // back curves.
        float strokes;
        float t;
        float expected;
    };
    // Time multiplied by the stroke count gives the stroke and the place within it, and each
    // second stroke runs backwards. OutFlash with 2 strokes at 0.75 is at 1.5, halfway through the
    // backward stroke: out-quad gives 0.75 there, and reversed that is 0.25. InOutFlash at 0.125
    // is a quarter into the first stroke, where in-out-quad gives 0.125.
    const std::vector<Case> cases = {
        // Three strokes by default: out, back, out again.
        {Ease::Flash, kDefaultEaseParameter, 1.0f / 3.0f, 1.0f},
        {Ease::Flash, kDefaultEaseParameter, 0.5f, 0.5f},
        {Ease::Flash, kDefaultEaseParameter, 2.0f / 3.0f, 0.0f},
        {Ease::Flash, kDefaultEaseParameter, 1.0f, 1.0f},
        // An even count ends back at the start.
        {Ease::Flash, 2.0f, 0.5f, 1.0f},
        {Ease::Flash, 2.0f, 1.0f, 0.0f},
        {Ease::Flash, 2.0f, 0.75f, 0.5f},
        // Each stroke eased in, out or in-out by a quadratic.
        {Ease::InFlash, 2.0f, 0.25f, 0.25f},
        {Ease::OutFlash, 2.0f, 0.25f, 0.75f},
        {Ease::InOutFlash, 2.0f, 0.125f, 0.125f},
        {Ease::OutFlash, 2.0f, 0.75f, 0.25f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t, c.strokes), c.expected, 1e-5f)
            << EaseName(c.ease) << " strokes " << c.strokes << " at " << c.t;
    }
}

TEST(EaseTest, CodesFollowTheOneTableAndUnknownCodesFallBackWithAnError) {
    EXPECT_EQ(EaseFromCode(0), Ease::Unset);
    EXPECT_EQ(EaseFromCode(1), Ease::Linear);
    EXPECT_EQ(EaseFromCode(6), Ease::OutQuad);
    EXPECT_EQ(EaseFromCode(27), Ease::OutBack);
    EXPECT_EQ(EaseFromCode(35), Ease::InOutFlash);
    EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
    // Each code must come back as the enum value with the same number. Documents may store these
    // numbers, so reordering the enum would change what saved data means.
    for (std::int32_t code = 0; code <= kLastEaseCode; ++code) {
        EXPECT_EQ(static_cast<std::int32_t>(EaseFromCode(code)), code);
    }

    test::LogCapture log;
    EXPECT_EQ(EaseFromCode(36), Ease::Unset);
    EXPECT_EQ(EaseFromCode(-1), Ease::Unset);
    EXPECT_TRUE(log.Contains("Ease code 36 is unknown; the default ease is used"));
    // Both bad codes, above and below the range, log an error of their own.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST(EaseTest, DocumentsNameEasesOrNumberThem) {
    // The names are registered before the first read by name below.
    RegisterTweenEnums();
    engine::ReadContext ctx("tween_data", nullptr);
    Ease ease = Ease::Unset;
    engine::FieldCodec<Ease>::Read(engine::Json("OutBack"), ease, ctx);
    EXPECT_EQ(ease, Ease::OutBack);
    // Code 14 counts from Unset at 0 and Linear at 1 through the sine, quad, cubic and quart
    // triples, which end at 13.
    engine::FieldCodec<Ease>::Read(engine::Json(14), ease, ctx);
    EXPECT_EQ(ease, Ease::InQuint);
    LoopType loop = LoopType::Restart;
    engine::FieldCodec<LoopType>::Read(engine::Json("Yoyo"), loop, ctx);
    EXPECT_EQ(loop, LoopType::Yoyo);
    // An unknown name stops the read with an exception, unlike an unknown code given to
    // EaseFromCode, which logs and falls back to the default.
    EXPECT_THROW(engine::FieldCodec<Ease>::Read(engine::Json("Wobbly"), ease, ctx),
                 engine::AssetFormatError);
}

}  // namespace
}  // namespace pev::tween
