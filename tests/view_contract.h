#pragma once
// What the core relies on of every view, written once and run against each of them: the
// headless view here, the Qt window in the window's tests. An implementation supplies a
// factory type with `static std::unique_ptr<EditorView> Make()` and instantiates the suite:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, ViewContract, Factory);

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/editor_view.h"

namespace pelko::testing {

template <typename Factory>
class ViewContract : public ::testing::Test {
protected:
    void SetUp() override {
        tested = Factory::Make();
        tested->setQuantityChangeHandler([this](int index) {
            events.push_back(std::to_string(index) + ":" + tested->quantity(index));
            if (nested) {
                nested(index);
            }
        });
    }

    std::unique_ptr<EditorView> tested;
    std::vector<std::string> events;  // "index:text as seen inside the change handling"
    std::function<void(int)> nested;
};

TYPED_TEST_SUITE_P(ViewContract);

TYPED_TEST_P(ViewContract, ChangedQuantityRaisesItsChangeInsideTheWrite) {
    auto& view = *this->tested;
    view.setQuantity(3, "abc");
    view.setQuantity(3, " 12");
    EXPECT_EQ(this->events, (std::vector<std::string>{"3:abc", "3: 12"}));
    EXPECT_EQ(view.quantity(3), " 12");
}

TYPED_TEST_P(ViewContract, SameTextRaisesNothing) {
    auto& view = *this->tested;
    view.setQuantity(4, " 7");
    this->events.clear();
    view.setQuantity(4, " 7");
    EXPECT_TRUE(this->events.empty());
    view.setQuantity(4, "7");
    EXPECT_EQ(this->events, (std::vector<std::string>{"4:7"}));
}

TYPED_TEST_P(ViewContract, WritesInsideAChangeHandlingNest) {
    auto& view = *this->tested;
    this->nested = [&view](int index) {
        if (index < 26) {
            view.setQuantity(index + 1, "x" + std::to_string(index));
        }
    };
    view.setQuantity(0, "go");
    ASSERT_EQ(this->events.size(), 27u);
    EXPECT_EQ(this->events.front(), "0:go");
    EXPECT_EQ(this->events.back(), "26:x25");
    EXPECT_EQ(view.quantity(26), "x25");
}

TYPED_TEST_P(ViewContract, OtherFieldsRaiseNothing) {
    auto& view = *this->tested;
    view.setCapacity(" 400");
    view.setPath("/tmp/spiel.sav");
    EXPECT_TRUE(this->events.empty());
    EXPECT_EQ(view.capacity(), " 400");
    EXPECT_EQ(view.path(), "/tmp/spiel.sav");
}

TYPED_TEST_P(ViewContract, ProgramTextIsNeverCut) {
    auto& view = *this->tested;
    view.setQuantityMaxLength(2, 6);
    view.setQuantity(2, " 1.7976931348623157E+308");
    EXPECT_EQ(view.quantity(2), " 1.7976931348623157E+308");
    view.setQuantity(2, "Möbelstück");
    EXPECT_EQ(view.quantity(2), "Möbelstück");
}

REGISTER_TYPED_TEST_SUITE_P(ViewContract, ChangedQuantityRaisesItsChangeInsideTheWrite,
                            SameTextRaisesNothing, WritesInsideAChangeHandlingNest,
                            OtherFieldsRaiseNothing, ProgramTextIsNeverCut);

}  // namespace pelko::testing
