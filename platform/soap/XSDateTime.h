#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

namespace plat::soap {

// A dateTime value kept in its lexical form, so that what a peer sent (its
// offset, its fraction of a second, or the lack of either) goes back unchanged.
class XSDateTime {
  public:
    // Throws SoapError when the text is not an xsd:dateTime or names a day or
    // a time that does not exist (31 November, month 13, 25:00).
    explicit XSDateTime(const QString& lexical);
    // A wall-clock value without offset ("2024-01-31T08:30:00"); a value with
    // an offset or in UTC keeps it.
    static std::unique_ptr<XSDateTime> fromDateTime(const QDateTime& value);

    const QString& text() const { return text_; }
    // The instant or wall-clock reading of the text; invalid past year 9999.
    QDateTime toDateTime() const;

    friend bool operator==(const XSDateTime& a, const XSDateTime& b) { return a.text_ == b.text_; }

  private:
    QString text_;
};

}  // namespace plat::soap
