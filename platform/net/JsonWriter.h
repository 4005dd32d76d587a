#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace plat::net {

// A JSON value that keeps its object keys in the order they were added (Qt's
// own classes sort them, and some peers read fields by position). Numbers
// are kept as their text, so a long id goes out digit for digit.
class JsonValue {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    JsonValue() = default;  // null
    static JsonValue string(const QString& text);
    static JsonValue boolean(bool value);
    static JsonValue integer(qint64 value);
    // A number token as JSON writes it ("12", "-0.5", "1e3"); throws
    // plat::Error when the text is not one.
    static JsonValue number(const QString& token);
    static JsonValue array();
    static JsonValue object();

    Kind kind() const { return kind_; }
    // Objects: adds the key at the end, or replaces its value in place.
    JsonValue& insert(const QString& key, JsonValue value);
    // Arrays: adds at the end.
    JsonValue& append(JsonValue value);
    const std::vector<std::pair<QString, JsonValue>>& members() const { return members_; }
    const std::vector<JsonValue>& items() const { return items_; }
    const QString& text() const { return text_; }
    // Objects: the value of the key, or nullptr when the object has none (or
    // this is no object).
    const JsonValue* find(const QString& key) const;

    // Compact JSON text: quotes, backslashes and control characters escaped,
    // every other character written as itself.
    QString toText() const;

    static bool isNumberToken(const QString& token);

  private:
    void write(QString& out) const;

    Kind kind_ = Kind::Null;
    QString text_;  // string, number token or "true"/"false"
    std::vector<JsonValue> items_;
    std::vector<std::pair<QString, JsonValue>> members_;
};

// Text to Windows-1252 bytes: characters the code page has become their byte;
// any other becomes its letter without accents when that is in the code
// page, else "?".
QByteArray toWindows1252(const QString& text);
// Bytes of a peer that may answer in UTF-8 or in Windows-1252: valid UTF-8 is
// read as such, anything else as Windows-1252.
QString fromUtf8OrWindows1252(const QByteArray& bytes);

}  // namespace plat::net
