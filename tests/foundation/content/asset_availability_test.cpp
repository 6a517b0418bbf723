/*
 * Checks how the availabilities of several assets combine into one, and which single values count
 * as available. The combining rule runs from a table of pairs and then from two calls with three
 * arguments, while the error case and the yes-or-no query have tests of their own. Values outside
 * the enum are made by a cast, because their outcome depends on whether another argument already
 * settles the answer.
 */
#include "foundation/content/asset_availability_extensions.h"

#include <gtest/gtest.h>

#include "foundation/extensions/standard_errors.h"

namespace pev {
namespace {

using A = AssetAvailability;

TEST(AssetAvailabilityTest, CommonAvailabilityOfTwoAssets) {
    struct Case {
        A a1, a2, common;
    };
    // The worse value wins: NotAvailable beats RemotelyAvailable, which beats LocallyAvailable. So
    // a remote asset paired with a local one is RemotelyAvailable in either order.
    const Case cases[] = {
        {A::LocallyAvailable, A::LocallyAvailable, A::LocallyAvailable},
        {A::LocallyAvailable, A::RemotelyAvailable, A::RemotelyAvailable},
        {A::RemotelyAvailable, A::LocallyAvailable, A::RemotelyAvailable},
        {A::RemotelyAvailable, A::RemotelyAvailable, A::RemotelyAvailable},
        {A::RemotelyAvailable, A::NotAvailable, A::NotAvailable},
        {A::NotAvailable, A::LocallyAvailable, A::NotAvailable},
        {A::NotAvailable, A::NotAvailable, A::NotAvailable},
        // Out-of-range values decided by the first two tests pass unnoticed.
        {static_cast<A>(7), A::NotAvailable, A::NotAvailable},
        {static_cast<A>(7), A::RemotelyAvailable, A::RemotelyAvailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.a1) + "," + ToString(c.a2));
        EXPECT_EQ(AssetAvailabilityExtensions::GetCommon(c.a1, c.a2), c.common);
    }
    // The deciding value stands last in both three-argument calls, so a result taken from the
    // first two alone would fail.
    EXPECT_EQ(AssetAvailabilityExtensions::GetCommon(A::LocallyAvailable, A::RemotelyAvailable,
                                                     A::NotAvailable),
              A::NotAvailable);
    EXPECT_EQ(AssetAvailabilityExtensions::GetCommon(A::LocallyAvailable, A::LocallyAvailable,
                                                     A::RemotelyAvailable),
              A::RemotelyAvailable);
}

TEST(AssetAvailabilityTest, AnUndecidedOutOfRangeValueIsAnArgumentError) {
    try {
        // LocallyAvailable settles nothing by itself, so unlike in the table above the 7 is
        // reached and refused.
        AssetAvailabilityExtensions::GetCommon(static_cast<A>(7), A::LocallyAvailable);
        FAIL() << "expected an error";
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ActualValue(), "7");
        EXPECT_NE(std::string(e.what()).find("Unexpected asset availability: (7,LocallyAvailable)"),
                  std::string::npos)
            << e.what();
        EXPECT_EQ(e.ParamName(), "a1");
    }
}

TEST(AssetAvailabilityTest, AvailableLocallyOrRemotely) {
    EXPECT_TRUE(AssetAvailabilityExtensions::IsAvailableLocallyOrRemotely(A::LocallyAvailable));
    EXPECT_TRUE(AssetAvailabilityExtensions::IsAvailableLocallyOrRemotely(A::RemotelyAvailable));
    EXPECT_FALSE(AssetAvailabilityExtensions::IsAvailableLocallyOrRemotely(A::NotAvailable));
    // An out-of-range value gives false here, where GetCommon can raise an error.
    EXPECT_FALSE(AssetAvailabilityExtensions::IsAvailableLocallyOrRemotely(static_cast<A>(3)));
}

}  // namespace
}  // namespace pev
