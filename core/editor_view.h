#pragma once
// What the savegame core and the value rules need of the main window, and all they see of it.
// The Qt window implements this with real widgets, pelko-cli and the tests with HeadlessView.
// Texts cross as UTF-8.
//
// The one contract that matters most: writing a quantity field's text raises the field's change
// handling at once, inside the write, and only when the text actually changes. The value rules
// rewrite every field on each run and rely on this to come to an end. Text written by the
// program is shown as given, never cut to the typing limit.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/message.h"

namespace pelko {

// Status label colours, 0x00BBGGRR; the top bit marks a system colour by its index.
inline constexpr std::uint32_t kRed = 255;
inline constexpr std::uint32_t kButtonText = 0x80000012;

// Message box style: OK button and the critical-error icon; or the information icon, for what
// is no error.
inline constexpr int kCritical = 16;
inline constexpr int kInformation = 64;

// The most characters the player can type into a value field: six, enough for " 65535".
inline constexpr int kTypingLimit = 6;

class EditorView {
public:
    virtual ~EditorView() = default;

    // The 27 quantity fields Text1(0..26), by display index.
    virtual std::string quantity(int index) const = 0;
    virtual void setQuantity(int index, std::string_view text) = 0;
    // The most characters the player can type into a quantity field (kTypingLimit).
    virtual void setQuantityMaxLength(int index, int length) = 0;

    // The capacity field Text2; writing it raises nothing.
    virtual std::string capacity() const = 0;
    virtual void setCapacity(std::string_view text) = 0;

    // The path field Text3.
    virtual std::string path() const = 0;
    virtual void setPath(std::string_view text) = 0;

    // The status label Label3, and the savegame title Label4. The status is a message, made
    // into a sentence in the player's language by the view.
    virtual void setStatus(const Message& message) = 0;
    virtual void setStatusColour(std::uint32_t colour) = 0;
    // Draws the status label now, although the running handler keeps the thread busy.
    virtual void repaintStatus() = 0;
    virtual void setTitle(std::string_view text) = 0;

    // The file browser: drive, directory and file list together.
    virtual void setBrowserVisible(bool visible) = 0;
    virtual std::string browserDirectory() const = 0;
    virtual std::string browserFileName() const = 0;

    virtual void beep() = 0;
    // Modal; returns when the player has closed it. The title is a text of core/messages.h.
    virtual void messageBox(const Message& message, std::string_view title, int style) = 0;
    // A question with the answers "&Ja" and "&Nein", "&Nein" the default. Modal; true for "&Ja".
    virtual bool ask(const Message& question, std::string_view title) = 0;

    // Who handles a change of a quantity field's text (the editor's Text1_Change).
    void setQuantityChangeHandler(std::function<void(int)> handler) {
        quantityChanged_ = std::move(handler);
    }

protected:
    // Implementations call this from setQuantity (and on typing) when the text has changed.
    void raiseQuantityChange(int index) {
        if (quantityChanged_) {
            quantityChanged_(index);
        }
    }

private:
    std::function<void(int)> quantityChanged_;
};

}  // namespace pelko
