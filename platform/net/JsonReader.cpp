#include "net/JsonReader.h"

#include "core/Error.h"

namespace plat::net {

namespace {

// Deeper nesting than any answer we read is refused rather than followed
// down the stack.
constexpr int kJsonMaxDepth = 200;

class JsonParser {
  public:
    explicit JsonParser(const QString& text) : s_(text) {}

    JsonValue document() {
        JsonValue v = value(0);
        skipSpace();
        if (pos_ != s_.size())
            fail(QStringLiteral("texto depois do valor"));
        return v;
    }

  private:
    [[noreturn]] void fail(const QString& what) const {
        throw Error(QStringLiteral("JSON inválido na posição %1: %2.").arg(pos_).arg(what));
    }

    void skipSpace() {
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_);
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                break;
            ++pos_;
        }
    }

    bool take(QChar c) {
        skipSpace();
        if (pos_ < s_.size() && s_.at(pos_) == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void expect(QChar c) {
        if (!take(c))
            fail(QStringLiteral("esperava \"%1\"").arg(c));
    }

    bool word(QLatin1String w) {
        if (QStringView(s_).mid(pos_).startsWith(w)) {
            pos_ += w.size();
            return true;
        }
        return false;
    }

    JsonValue value(int depth) {
        if (depth > kJsonMaxDepth)
            fail(QStringLiteral("aninhamento profundo demais"));
        skipSpace();
        if (pos_ >= s_.size())
            fail(QStringLiteral("fim do texto"));
        const QChar c = s_.at(pos_);
        if (c == u'{')
            return object(depth);
        if (c == u'[')
            return array(depth);
        if (c == u'"')
            return JsonValue::string(string());
        if (word(QLatin1String("true")))
            return JsonValue::boolean(true);
        if (word(QLatin1String("false")))
            return JsonValue::boolean(false);
        if (word(QLatin1String("null")))
            return JsonValue();
        return number();
    }

    JsonValue object(int depth) {
        ++pos_;
        JsonValue o = JsonValue::object();
        if (take(u'}'))
            return o;
        do {
            skipSpace();
            if (pos_ >= s_.size() || s_.at(pos_) != u'"')
                fail(QStringLiteral("esperava uma chave"));
            const QString key = string();
            expect(u':');
            o.insert(key, value(depth + 1));
        } while (take(u','));
        expect(u'}');
        return o;
    }

    JsonValue array(int depth) {
        ++pos_;
        JsonValue a = JsonValue::array();
        if (take(u']'))
            return a;
        do
            a.append(value(depth + 1));
        while (take(u','));
        expect(u']');
        return a;
    }

    JsonValue number() {
        const qsizetype start = pos_;
        while (pos_ < s_.size()) {
            const QChar c = s_.at(pos_);
            if (!c.isDigit() && c != u'-' && c != u'+' && c != u'.' && c != u'e' && c != u'E')
                break;
            ++pos_;
        }
        const QString token = s_.mid(start, pos_ - start);
        if (!JsonValue::isNumberToken(token)) {
            pos_ = start;
            fail(QStringLiteral("valor desconhecido"));
        }
        return JsonValue::number(token);
    }

    char16_t hex4() {
        if (pos_ + 4 > s_.size())
            fail(QStringLiteral("escape \\u incompleto"));
        bool ok = false;
        const uint code = QStringView(s_).mid(pos_, 4).toUInt(&ok, 16);
        if (!ok)
            fail(QStringLiteral("escape \\u inválido"));
        pos_ += 4;
        return char16_t(code);
    }

    QString string() {
        ++pos_;  // the opening quote
        QString out;
        for (;;) {
            if (pos_ >= s_.size())
                fail(QStringLiteral("texto sem aspas de fechamento"));
            const QChar c = s_.at(pos_++);
            if (c == u'"')
                return out;
            if (c.unicode() < 0x20)
                fail(QStringLiteral("caractere de controle num texto"));
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size())
                fail(QStringLiteral("escape incompleto"));
            switch (s_.at(pos_++).unicode()) {
                case u'"':
                    out += u'"';
                    break;
                case u'\\':
                    out += u'\\';
                    break;
                case u'/':
                    out += u'/';
                    break;
                case u'b':
                    out += u'\b';
                    break;
                case u'f':
                    out += u'\f';
                    break;
                case u'n':
                    out += u'\n';
                    break;
                case u'r':
                    out += u'\r';
                    break;
                case u't':
                    out += u'\t';
                    break;
                case u'u':
                    out += QChar(hex4());  // surrogate halves pair up in the QString
                    break;
                default:
                    fail(QStringLiteral("escape desconhecido"));
            }
        }
    }

    const QString& s_;
    qsizetype pos_ = 0;
};

}  // namespace

JsonValue parseJson(const QString& text) {
    return JsonParser(text).document();
}

}  // namespace plat::net
