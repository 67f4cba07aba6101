#include "places/key_values.h"

#include "core/ascii.h"

namespace pelko::places {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") {  // a byte order mark some editors add
            pos_ = 3;
        }
    }

    // The entries up to the end of the text (depth 0) or up to the closing brace of a block.
    std::optional<std::vector<KeyValue>> block(int depth) {
        std::vector<KeyValue> entries;
        for (;;) {
            const Token key = next();
            if (key.kind == Kind::End || key.kind == Kind::Close) {
                if ((key.kind == Kind::End) != (depth == 0)) {
                    return std::nullopt;  // a brace left open, or one too many closed
                }
                return entries;
            }
            if (key.kind != Kind::Word) {
                return std::nullopt;
            }
            KeyValue entry;
            entry.key = key.text;
            const Token value = next();
            if (value.kind == Kind::Open) {
                if (depth + 1 >= kMaxKeyValueDepth) {
                    return std::nullopt;
                }
                std::optional<std::vector<KeyValue>> inner = block(depth + 1);
                if (!inner) {
                    return std::nullopt;
                }
                entry.block = std::move(*inner);
                entry.isBlock = true;
            } else if (value.kind == Kind::Word) {
                entry.value = value.text;
            } else {
                return std::nullopt;  // a key without its value
            }
            entries.push_back(std::move(entry));
        }
    }

private:
    enum class Kind { End, Open, Close, Word, Bad };
    struct Token {
        Kind kind;
        std::string text;
    };

    // The next token, past blanks, comments and conditions.
    Token next() {
        for (;;) {
            while (pos_ < text_.size() && IsBlank(text_[pos_])) {
                ++pos_;
            }
            if (pos_ == text_.size()) {
                return {Kind::End, {}};
            }
            if (text_.compare(pos_, 2, "//") == 0) {
                const std::size_t end = text_.find('\n', pos_);
                pos_ = end == std::string_view::npos ? text_.size() : end;
                continue;
            }
            if (text_[pos_] == '[') {
                const std::size_t end = text_.find(']', pos_);
                if (end == std::string_view::npos) {
                    return {Kind::Bad, {}};
                }
                pos_ = end + 1;
                continue;
            }
            break;
        }
        const char c = text_[pos_];
        if (c == '{' || c == '}') {
            ++pos_;
            return {c == '{' ? Kind::Open : Kind::Close, {}};
        }
        return c == '"' ? quoted() : word();
    }

    Token quoted() {
        std::string text;
        for (++pos_; pos_ < text_.size(); ++pos_) {
            char c = text_[pos_];
            if (c == '"') {
                ++pos_;
                return {Kind::Word, std::move(text)};
            }
            if (c == '\\' && pos_ + 1 < text_.size()) {
                const char escaped = text_[pos_ + 1];
                switch (escaped) {
                    case '\\':
                    case '"':
                        c = escaped;
                        ++pos_;
                        break;
                    case 'n':
                        c = '\n';
                        ++pos_;
                        break;
                    case 't':
                        c = '\t';
                        ++pos_;
                        break;
                    default:
                        break;  // any other backslash stands for itself
                }
            }
            text.push_back(c);
        }
        return {Kind::Bad, {}};  // the quote is never closed
    }

    Token word() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsBlank(text_[pos_]) && text_[pos_] != '"' &&
               text_[pos_] != '{' && text_[pos_] != '}') {
            ++pos_;
        }
        return {Kind::Word, std::string(text_.substr(start, pos_ - start))};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

const KeyValue* KeyValue::find(std::string_view name) const {
    return FindKeyValue(block, name);
}

const KeyValue* FindKeyValue(const std::vector<KeyValue>& entries, std::string_view name) {
    for (const KeyValue& entry : entries) {
        if (SameKey(entry.key, name)) {
            return &entry;
        }
    }
    return nullptr;
}

const std::string* KeyValue::text(std::string_view name) const {
    const KeyValue* entry = find(name);
    return entry != nullptr && !entry->isBlock ? &entry->value : nullptr;
}

std::optional<std::vector<KeyValue>> ReadKeyValues(std::string_view text) {
    return Reader(text).block(0);
}

}  // namespace pelko::places
