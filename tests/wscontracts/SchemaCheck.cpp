#include "SchemaCheck.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "soap/XmlTree.h"
#include "support/XmlSubtrees.h"

namespace wstest {

namespace {

QString targetNamespace(const QString& schema) {
    return plat::soap::parseXml(schema.toUtf8())->attribute("targetNamespace");
}

}  // namespace

SchemaCheck::SchemaCheck(const QString& wsdl)
    : xmllint_(QStandardPaths::findExecutable(QStringLiteral("xmllint"))) {
    for (const QString& schema : subtrees(wsdl, QStringLiteral("schema")))
        files_.insert(targetNamespace(schema),
                      dir_.filePath(QStringLiteral("schema%1.xsd").arg(files_.size())));
    for (const QString& schema : subtrees(wsdl, QStringLiteral("schema"), files_)) {
        QFile file(files_.value(targetNamespace(schema)));
        if (file.open(QIODevice::WriteOnly))
            file.write(schema.toUtf8());
    }
}

QString SchemaCheck::validate(const QByteArray& message, const QString& localName,
                              const QString& ns) const {
    if (!files_.contains(ns))
        return QStringLiteral("no schema of %1").arg(ns);
    const QStringList found = subtrees(QString::fromUtf8(message), localName);
    if (found.isEmpty())
        return QStringLiteral("no element %1 in the message").arg(localName);
    QFile instance(dir_.filePath(QStringLiteral("message.xml")));
    if (!instance.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1").arg(instance.fileName());
    instance.write(found.first().toUtf8());
    instance.close();
    QProcess lint;
    lint.start(xmllint_, {QStringLiteral("--noout"), QStringLiteral("--schema"), files_.value(ns),
                          instance.fileName()});
    lint.waitForFinished(60000);
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0
               ? QString()
               : QString::fromUtf8(lint.readAllStandardError());
}

QStringList SchemaCheck::validateAll(const QList<Instance>& instances) const {
    QStringList complaints;
    QMap<QString, QStringList> files;  // namespace → instance files
    QMap<QString, QString> labels;     // instance file → label
    for (qsizetype i = 0; i < instances.size(); ++i) {
        const Instance& it = instances[i];
        const QStringList found = subtrees(QString::fromUtf8(it.message), it.localName);
        if (!files_.contains(it.ns) || found.isEmpty()) {
            complaints << it.label + ": " + validate(it.message, it.localName, it.ns);
            continue;
        }
        QFile instance(dir_.filePath(QStringLiteral("message%1.xml").arg(i)));
        if (!instance.open(QIODevice::WriteOnly)) {
            complaints << it.label + ": cannot write " + instance.fileName();
            continue;
        }
        instance.write(found.first().toUtf8());
        files[it.ns] << instance.fileName();
        labels.insert(instance.fileName(), it.label);
    }
    for (auto it = files.begin(); it != files.end(); ++it) {
        QProcess lint;
        lint.start(xmllint_, QStringList{QStringLiteral("--noout"), QStringLiteral("--schema"),
                                         files_.value(it.key())} +
                                 it.value());
        lint.waitForFinished(300000);
        if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
            continue;
        const QStringList output =
            QString::fromUtf8(lint.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        for (const QString& file : it.value()) {
            if (output.contains(file + QStringLiteral(" validates")))
                continue;
            const QStringList lines = output.filter(file + ':');
            complaints << labels.value(file) + ": " +
                              (lines.isEmpty() ? QStringLiteral("does not validate")
                                               : lines.join('\n'));
        }
    }
    return complaints;
}

}  // namespace wstest
