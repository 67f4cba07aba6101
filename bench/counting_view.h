#pragma once
// The recording view, counting what the value rules cost: change handlings (each runs one
// check run), writes and reads of the quantity fields, and beeps.

#include "core/headless_view.h"
#include "editor/editor.h"
#include "rules/rules.h"

namespace pelko::bench {

class CountingView final : public HeadlessView {
public:
    struct Counts {
        long changeHandlings = 0;
        long quantityWrites = 0;
        long quantityReads = 0;
        long beeps = 0;
    };

    // Runs `editor`'s change handling for every change, counting it.
    void countHandlingsOf(Editor& editor) {
        setQuantityChangeHandler([this, &editor](int index) {
            ++counts_.changeHandlings;
            Text1_Change(editor, index);
        });
    }

    std::string quantity(int index) const override {
        ++counts_.quantityReads;
        return HeadlessView::quantity(index);
    }
    void setQuantity(int index, std::string_view text) override {
        ++counts_.quantityWrites;
        HeadlessView::setQuantity(index, text);
    }
    void beep() override {
        ++counts_.beeps;
        HeadlessView::beep();
    }

    Counts counts() const { return counts_; }
    void resetCounts() { counts_ = {}; }

private:
    mutable Counts counts_;
};

}  // namespace pelko::bench
