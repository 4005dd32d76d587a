#include "ContractChecks.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "ContractsLoaded.h"
#include "FakeService.h"
#include "Filler.h"
#include "SchemaCheck.h"
#include "soap/Client.h"
#include "soap/InvokableRegistry.h"
#include "soap/NamespaceRoles.h"
#include "soap/Record.h"
#include "soap/RemotableTypeRegistry.h"
#include "soap/Wsdl.h"
#include "soap/XmlTree.h"

using namespace plat::soap;

namespace wstest {

namespace {

// A record of any declared type that notes its release, before it releases
// what it owns.
class Probe : public Record {
  public:
    Probe(const TypeDecl& type, QString name, std::function<QString()> observe = {})
        : Record(typeClass(type)), name_(std::move(name)), observe_(std::move(observe)) {}
    ~Probe() override { released() << name_ + (observe_ ? observe_() : QString()); }

  private:
    QString name_;
    std::function<QString()> observe_;
};

bool ownsSingle(const FieldDecl& f) {
    return isOwnedObject(f.type->kind);
}

// The first field of an item that can hold a traced child: a record or an
// array of records; -1 when it has none.
int childField(const TypeDecl& item) {
    for (size_t i = 0; i < item.fields.size(); ++i) {
        const FieldDecl& f = item.fields[i];
        if (f.type->kind == Kind::Record || isRecordArray(*f.type))
            return int(i);
    }
    return -1;
}

QString childName(const TypeDecl& item, const QString& itemName) {
    const int at = childField(item);
    if (at < 0)
        return {};
    const FieldDecl& f = item.fields[size_t(at)];
    return itemName + '.' + QLatin1String(f.name) + (f.type->kind == Kind::Record ? "" : "[0]");
}

std::unique_ptr<Record> tracedItem(const TypeDecl& item, const QString& name) {
    auto record = std::make_unique<Probe>(item, name);
    const int at = childField(item);
    if (at >= 0) {
        const TypeDecl& type = *item.fields[size_t(at)].type;
        const QString child = childName(item, name);
        if (type.kind == Kind::Record) {
            record->setRecord(at, std::make_unique<Probe>(type, child));
        } else {
            RecordArray one;
            one.push_back(std::make_unique<Probe>(*type.item, child));
            record->setRecords(at, std::move(one));
        }
    }
    return record;
}

}  // namespace

QStringList journalBlocks(const Journal& journal, const QString& unit) {
    QStringList blocks;
    const QStringList steps = journal.steps(unit);
    for (qsizetype i = 0; i < steps.size(); ++i)
        if (i == 0 || steps[i] != steps[i - 1])
            blocks << steps[i];
    return blocks;
}

void expectEveryOperationRoundTrips(const InterfaceDecl& intf, const QString& actionStem) {
    FakeService service(intf);
    service.onCall([](const OperationDecl&, const Record&, Record& output) {
        output.setRecord(0, Filler().filled(*output.field(0).type));
    });
    Client client(intf, service.url());
    const SchemaCheck schema(wsdl(intf, service.url()));
    const QString tns = namespaceRoles().targetNamespace();
    QList<SchemaCheck::Instance> messages;
    for (const OperationDecl& op : intf.operations) {
        SCOPED_TRACE(op.name);
        const QString name = QLatin1String(op.name);
        auto arguments = client.arguments(name);
        Filler().fill(*arguments);
        const auto answer = client.call(name, *arguments);

        const FakeService::Call& call = service.last();
        EXPECT_EQ(call.error, "");
        EXPECT_EQ(call.operation, name);
        EXPECT_EQ(call.action, '"' + (tns + actionStem + name).toUtf8() + '"');
        QStringList parameters;
        for (const FieldDecl& p : op.input->fields)
            parameters << QLatin1String(p.name);
        EXPECT_EQ(call.parameters, parameters);
        ASSERT_TRUE(call.arguments);
        EXPECT_TRUE(call.arguments->equals(*arguments)) << "the service read what was sent";

        const auto body = parseXml(call.response);
        const XmlNode& wrapper = *body->child("Body")->children.front();
        EXPECT_EQ(wrapper.name, name + "Response");
        ASSERT_EQ(wrapper.children.size(), 1u);
        EXPECT_EQ(wrapper.children.front()->name, name + "Result");
        ASSERT_TRUE(answer->isSpecified(0));
        const auto expected = Filler().filled(*op.output->fields[0].type);
        EXPECT_TRUE(answer->record(0)->equals(*expected)) << "the client read what was answered";

        messages << SchemaCheck::Instance{call.request, name, tns, name + " request"}
                 << SchemaCheck::Instance{call.response, name + "Response", tns,
                                          name + " response"};
    }
    if (schema.available()) {
        EXPECT_EQ(schema.validateAll(messages), QStringList());
    }
    EXPECT_EQ(service.calls(), int(intf.operations.size()));
}

int expectEveryCallRoundTrips(const InterfaceDecl& intf) {
    FakeService service(intf);
    service.onCall(
        [](const OperationDecl&, const Record&, Record& output) { Filler().fill(output); });
    Client client(intf, service.url());
    const auto info = invRegistry().interfaceInfo(intf);
    int called = 0;
    for (const OperationDecl& op : intf.operations) {
        SCOPED_TRACE(op.name);
        const QString name = QLatin1String(op.name);
        auto arguments = client.arguments(name);
        Filler().fill(*arguments);
        const auto answer = client.call(name, *arguments);
        ++called;

        const FakeService::Call& call = service.last();
        EXPECT_EQ(call.error, "");
        EXPECT_EQ(call.operation, name);
        EXPECT_EQ(call.action, '"' + info->soapAction(name).toUtf8() + '"');
        QStringList parameters;
        for (const FieldDecl& p : op.input->fields)
            parameters << QLatin1String(p.name);
        EXPECT_EQ(call.parameters, parameters);
        EXPECT_TRUE(call.arguments && call.arguments->equals(*arguments))
            << "the service read what was sent";
        if (!op.output || !answer) {
            EXPECT_EQ(bool(answer), bool(op.output));
            continue;
        }
        auto expected = Record::create(*op.output);
        Filler().fill(*expected);
        for (int i = 0; i < answer->fieldCount(); ++i)
            EXPECT_TRUE(answer->isSpecified(i)) << answer->field(i).name;
        EXPECT_TRUE(answer->equals(*expected)) << "the client read what was answered";
    }
    EXPECT_EQ(service.calls(), called);
    return called;
}

int expectParametersRegisteredByKind(const InterfaceDecl& intf) {
    const auto info = invRegistry().interfaceInfo(intf);
    if (!info) {
        ADD_FAILURE() << intf.name << " is not registered";
        return 0;
    }
    const QString sgt = namespaceRoles().dataContract(QStringLiteral("SGT.WebService"));
    int registered = 0;
    for (const OperationDecl& op : intf.operations) {
        const QString operation = QLatin1String(op.name);
        for (const FieldDecl& p : op.input->fields) {
            SCOPED_TRACE(operation.toStdString() + '.' + p.name);
            const ParamInfo* param = info->param(operation, QLatin1String(p.name));
            const TypeDecl& type = *p.type;
            registered += param ? 1 : 0;
            const bool valueKind = type.kind != Kind::String && type.kind != Kind::Record &&
                                   type.kind != Kind::Array && type.kind != Kind::Enumeration &&
                                   type.kind != Kind::ByteStream;
            if (!param) {
                // The service says, per parameter, whether a date-time,
                // boolean or decimal is registered; ints never are.
                EXPECT_TRUE(valueKind) << "not registered";
                continue;
            }
            QString ns, itemName;
            Flags flags = Nillable;
            if (type.kind == Kind::Record || type.kind == Kind::Array ||
                type.kind == Kind::Enumeration)
                ns = remTypeRegistry().xmlName(type)->ns;
            if (type.kind == Kind::Array)
                itemName = remTypeRegistry().xmlName(*type.item)->name;
            if (type.kind == Kind::ByteStream)
                ns = namespaceRoles().message();
            if (type.kind == Kind::Enumeration || type.kind == Kind::ByteStream)
                flags = NoFlags;
            EXPECT_TRUE(type.kind == Kind::DateTime || type.kind == Kind::Boolean ||
                        type.kind == Kind::Decimal || !valueKind)
                << "ints have no registration";
            EXPECT_EQ(param->ns, ns);
            EXPECT_EQ(param->flags, flags);
            EXPECT_EQ(param->itemName, itemName);
        }
        const MethodInfo* method = info->method(operation);
        EXPECT_TRUE(method && method->registered) << op.name;
        if (!method)
            continue;
        EXPECT_EQ(method->returnName, operation + "Result");
        EXPECT_EQ(method->returnFlags, Optional | Nillable);
        const ParamInfo* result = info->param(operation, operation + "Result");
        EXPECT_TRUE(result && result->ns == sgt && result->flags == Nillable) << op.name;
    }
    return registered;
}

QStringList releaseProbe(const TypeDecl& type) {
    released().clear();
    {
        const auto holder = std::make_unique<Record>(typeClass(type));
        const Record* h = holder.get();
        auto stillHeld = [h] {
            QStringList names;
            for (int i = 0; i < h->fieldCount(); ++i) {
                const FieldDecl& f = h->field(i);
                const Kind kind = f.type->kind;
                const bool held = (kind == Kind::Record && h->record(i)) ||
                                  (kind == Kind::DateTime && h->dateTime(i)) ||
                                  (kind == Kind::Decimal && h->decimal(i)) ||
                                  (isRecordArray(*f.type) && !h->records(i).empty());
                if (held)
                    names << QLatin1String(f.name);
            }
            return " [" + names.join(", ") + ']';
        };
        for (int i = 0; i < holder->fieldCount(); ++i) {
            const FieldDecl& f = holder->field(i);
            const QString name = QLatin1String(f.name);
            if (isRecordArray(*f.type)) {
                RecordArray items;
                for (int k = 0; k < 2; ++k)
                    items.push_back(
                        tracedItem(*f.type->item, name + QStringLiteral("[%1]").arg(k)));
                holder->setRecords(i, std::move(items));
            } else if (f.type->kind == Kind::Record) {
                holder->setRecord(i, std::make_unique<Probe>(*f.type, name, stillHeld));
            } else if (f.type->kind == Kind::DateTime) {
                holder->setDateTime(i, std::make_unique<XSDateTime>("2024-01-02T03:04:05"));
            } else if (f.type->kind == Kind::Decimal) {
                holder->setDecimal(i, std::make_unique<XSDecimal>("1.50"));
            }
        }
    }
    return released();
}

QStringList expectedRelease(const TypeDecl& type, const QStringList& arrays,
                            const QStringList& singles) {
    const TypeDecl& decl = typeClass(type);
    QStringList ownedArrays, ownedSingles;
    for (const FieldDecl& f : decl.fields) {
        if (isRecordArray(*f.type))
            ownedArrays << QLatin1String(f.name);
        else if (ownsSingle(f))
            ownedSingles << QLatin1String(f.name);
    }
    EXPECT_EQ(ownedArrays, arrays) << decl.name << ": the arrays of records it owns";
    EXPECT_EQ(ownedSingles, singles) << decl.name << ": the single objects it owns";

    QStringList expected;
    for (const QString& array : arrays) {
        const FieldDecl& f = decl.fields[size_t(Record(decl).fieldIndex(array))];
        for (int k = 0; k < 2; ++k) {
            const QString item = array + QStringLiteral("[%1]").arg(k);
            expected << item;
            const QString child = childName(*f.type->item, item);
            if (!child.isEmpty())
                expected << child;
        }
    }
    for (qsizetype k = 0; k < singles.size(); ++k) {
        const FieldDecl& f = decl.fields[size_t(Record(decl).fieldIndex(singles[k]))];
        if (f.type->kind == Kind::Record)
            expected << singles[k] + " [" + singles.mid(k + 1).join(", ") + ']';
    }
    return expected;
}

void expectJournal(const QString& unit, int lines, const QStringList& blocks, int outside) {
    const QStringList written = journal().lines(unit);
    EXPECT_EQ(written.size(), lines);
    EXPECT_EQ(journalBlocks(journal(), unit), blocks);
    EXPECT_EQ(journal().steps(unit).count(QString()), outside);
    EXPECT_TRUE(written.filter(QRegularExpression(" (ignored|dropped|flags added)$")).isEmpty());
}

QString stepOfRecord(const QString& unit, const QString& record) {
    const qsizetype at = journal().lines(unit).indexOf(
        QRegularExpression("RegisterXSClass\\(" + QRegularExpression::escape(record) + ", .*"));
    return at < 0 ? QStringLiteral("(not registered)") : journal().steps(unit)[at];
}

}  // namespace wstest
