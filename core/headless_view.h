#pragma once
// A view without a window: it keeps every text, caption, colour and visibility the editor
// sets, counts beeps and message boxes, and raises the change handling of a quantity field
// inside the write, only when the text changes, as the real window does. pelko-cli runs on it;
// the tests use it to watch the core and the rules at work.

#include <array>
#include <string>
#include <vector>

#include "core/editor_view.h"
#include "core/goods.h"
#include "core/messages.h"

namespace pelko {

class HeadlessView : public EditorView {
public:
    struct MessageBox {
        std::string text;  // in German
        std::string title;
        int style = 0;
        Message message;
    };

    std::string quantity(int index) const override;
    void setQuantity(int index, std::string_view text) override;
    void setQuantityMaxLength(int index, int length) override;
    std::string capacity() const override { return capacityText; }
    void setCapacity(std::string_view text) override { capacityText = text; }
    std::string path() const override { return pathText; }
    void setPath(std::string_view text) override { pathText = text; }
    void setStatus(const Message& message) override {
        statusMessage = message;
        status = German(message);
    }
    void setStatusColour(std::uint32_t colour) override { statusColour = colour; }
    void repaintStatus() override { ++statusRepaints; }
    void setTitle(std::string_view text) override { title = text; }
    void setBrowserVisible(bool visible) override { browserVisible = visible; }
    std::string browserDirectory() const override { return directory; }
    std::string browserFileName() const override { return fileName; }
    void beep() override { ++beeps; }
    void messageBox(const Message& message, std::string_view title, int style) override;
    // Nobody is there to answer: "&Nein", unless a script or test says otherwise.
    bool ask(const Message& question, std::string_view) override {
        questions.push_back(German(question));
        questionMessages.push_back(question);
        return answer;
    }

    // The controls as the window creates them.
    std::array<std::string, kGoodsCount> quantities = MakeFilled("Text1");
    std::array<int, kGoodsCount> maxLengths{};
    std::string capacityText;
    std::string pathText{text::kNoFile};
    std::string title{text::kUnknownTitle};
    std::string status;     // in German
    Message statusMessage;  // as the core told it, for a front end to say in its language
    std::uint32_t statusColour = kRed;
    int statusRepaints = 0;
    bool browserVisible = false;
    std::string directory;  // the file browser's selection
    std::string fileName;
    int beeps = 0;
    std::vector<MessageBox> messageBoxes;
    std::vector<std::string> questions;  // in German
    std::vector<Message> questionMessages;
    bool answer = false;
    int changeEvents = 0;  // change handlings raised, nested ones included

private:
    static std::array<std::string, kGoodsCount> MakeFilled(const std::string& text) {
        std::array<std::string, kGoodsCount> filled;
        filled.fill(text);
        return filled;
    }
};

}  // namespace pelko
