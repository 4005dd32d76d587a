#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "support/XmlSubtrees.h"

namespace wstest {

// The XML Schemas of a WSDL description, each written to a file of its own
// (imports pointing at each other), and xmllint to validate messages with.
class SchemaCheck {
  public:
    explicit SchemaCheck(const QString& wsdl);

    // False when xmllint is not installed.
    bool available() const { return !xmllint_.isEmpty(); }
    // Empty when the first element of that local name in the message
    // validates against the schema of the namespace; else xmllint's complaint.
    QString validate(const QByteArray& message, const QString& localName, const QString& ns) const;

    struct Instance {
        QByteArray message;
        QString localName;
        QString ns;
        QString label;  // names the instance in the complaints
    };
    // Validates each instance as validate() does, with one xmllint run per
    // schema (a large schema takes xmllint far longer to load than a message
    // to check); "label: complaint" for each that does not validate.
    QStringList validateAll(const QList<Instance>& instances) const;

  private:
    QString xmllint_;
    QTemporaryDir dir_;
    QMap<QString, QString> files_;  // namespace → schema file
};

using testsupport::subtrees;

}  // namespace wstest
