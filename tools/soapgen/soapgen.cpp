// soapgen: turns a contract unit's declaration file into C++: the declaration
// tables of its records, arrays, enumerations and interfaces, a typed class per
// record, and the unit's start-up step that registers them in the order the
// file gives. The file format is described in tools/soapgen/README.md.
//
//   soapgen <declaration file> <output folder>
//
// writes <Unit>.h and <Unit>.cpp, <Unit> being the declaration file's base name.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

#include "soap/DataContractName.h"
#include "soap/NamespaceRoles.h"

namespace {

struct Failure {
    int line;
    QString message;
};

[[noreturn]] void fail(int line, const QString& message) {
    throw Failure{line, message};
}

// A namespace or action written by role: `tns`, `dc:Clr.Namespace`, `arrays`,
// `message`, `service`, `trace` or a "literal", joined with `+`.
struct Uri {
    QString cpp;    // the C++ expression, read from the roles at start-up
    QString value;  // the value under the default roles
};

struct Field {
    QString name;
    QString type;
    QStringList flags;
    QString item;
};

struct Type {
    QString kind;  // record, element, array, bytes, enum
    QString cls;
    QString xml;
    Uri uri;
    QList<Field> fields;
    QStringList members;
    QString item;  // array: item type; element: its type class
    QString generic;
    int line = 0;
};

struct Param {
    QString name;
    QString type;
    QMap<QString, QString> attributes;
    bool registered() const {
        return attributes.contains("ns") || attributes.contains("flags") ||
               attributes.contains("item");
    }
};

struct Operation {
    QString name;
    QMap<QString, QString> attributes;
    QList<Param> params;
    std::optional<QMap<QString, QString>> result;
    QString returnName() const { return attributes.value("result", "return"); }
};

struct Interface {
    QString name;
    QString guid;
    QMap<QString, QString> attributes;
    QList<Operation> operations;
};

struct Unit {
    QString name;
    QString cppNamespace = "wscontracts";
    QList<Interface> interfaces;
    QList<Type> types;
    QMap<QString, int> typeIndex;
};

const QMap<QString, QString> builtins = {
    {"string", "String"},
    {"int", "Int"},
    {"long", "Long"},
    {"short", "Short"},
    {"unsignedByte", "UnsignedByte"},
    {"boolean", "Boolean"},
    {"double", "Double"},
    {"dateTime", "DateTime"},
    {"decimal", "Decimal"},
    {"anyType", "AnyType"},
    {"xml", "XmlDocument"},
};

const QMap<QString, QString> flagNames = {
    {"optional", "Optional"},       {"nillable", "Nillable"},   {"ref", "Ref"},
    {"unqualified", "Unqualified"}, {"unbounded", "Unbounded"}, {"attribute", "Attribute"},
};

QString literal(const QString& text) {
    QString escaped = text;
    escaped.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + escaped + "\"";
}

QString qstring(const QString& text) {
    return "QStringLiteral(" + literal(text) + ")";
}

// Splits on blanks, keeping "quoted text" (with its quotes) inside its token.
QStringList tokens(const QString& line, int number) {
    QStringList out;
    QString current;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == '"')
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!current.isEmpty())
                out << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (quoted)
        fail(number, "unclosed quote");
    if (!current.isEmpty())
        out << current;
    return out;
}

Uri parseUri(const QString& text, int line) {
    const plat::soap::NamespaceRoles roles;
    Uri uri;
    QStringList parts;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == '+' && !quoted) {
            parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    parts << current;
    QStringList cpp;
    for (const QString& part : parts) {
        if (part.startsWith('"') && part.endsWith('"') && part.size() >= 2) {
            const QString value = part.mid(1, part.size() - 2);
            cpp << qstring(value);
            uri.value += value;
        } else if (part == "tns") {
            cpp << "roles.targetNamespace()";
            uri.value += roles.targetNamespace();
        } else if (part.startsWith("dc:") && part.size() > 3) {
            cpp << "roles.dataContract(" + qstring(part.mid(3)) + ")";
            uri.value += roles.dataContract(part.mid(3));
        } else if (part == "arrays") {
            cpp << "roles.serializationArrays()";
            uri.value += roles.serializationArrays();
        } else if (part == "message") {
            cpp << "roles.message()";
            uri.value += roles.message();
        } else if (part == "service") {
            cpp << "roles.serviceAddress()";
            uri.value += roles.serviceAddress();
        } else if (part == "trace") {
            cpp << "roles.traceability()";
            uri.value += roles.traceability();
        } else {
            fail(line, "unknown namespace role '" + part + "'");
        }
    }
    uri.cpp = cpp.join(" + ");
    return uri;
}

// key=value words after the leading ones.
QMap<QString, QString> attributesOf(const QStringList& words, int from, int line) {
    QMap<QString, QString> attributes;
    for (int i = from; i < words.size(); ++i) {
        const int eq = words[i].indexOf('=');
        if (eq <= 0)
            fail(line, "expected key=value, found '" + words[i] + "'");
        QString value = words[i].mid(eq + 1);
        attributes.insert(words[i].left(eq), value);
    }
    return attributes;
}

// "Class=XmlName" or "Class".
void className(Type& type, const QString& word) {
    const int eq = word.indexOf('=');
    type.cls = eq < 0 ? word : word.left(eq);
    type.xml = eq < 0 ? word : word.mid(eq + 1);
}

QString flagsCpp(const QStringList& flags, int line) {
    QStringList parts;
    for (const QString& flag : flags) {
        if (flag.isEmpty())
            continue;
        if (!flagNames.contains(flag))
            fail(line, "unknown flag '" + flag + "'");
        parts << "plat::soap::" + flagNames[flag];
    }
    return parts.isEmpty() ? "plat::soap::NoFlags" : parts.join(" | ");
}

class Parser {
  public:
    explicit Parser(Unit& unit) : unit_(unit) {}
    void parse(const QString& text);

  private:
    void parseLine(const QStringList& words, bool indented, int line);
    void typeLine(const QStringList& words, int line);
    void addType(Type type);

    Unit& unit_;
    Type* record_ = nullptr;
    Type* enumeration_ = nullptr;
    Interface* interface_ = nullptr;
    Operation* operation_ = nullptr;
};

void Parser::parse(const QString& text) {
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        const int hash = line.indexOf('#');
        if (hash >= 0 && line.left(hash).count('"') % 2 == 0)
            line.truncate(hash);
        if (line.trimmed().isEmpty())
            continue;
        parseLine(tokens(line, i + 1), line[0].isSpace(), i + 1);
    }
    if (unit_.name.isEmpty())
        fail(1, "no unit line");
}

void Parser::addType(Type type) {
    if (unit_.typeIndex.contains(type.cls))
        fail(type.line, type.cls + " is declared twice");
    unit_.typeIndex.insert(type.cls, unit_.types.size());
    unit_.types << type;
    Type* added = &unit_.types.last();
    record_ = added->kind == "record" ? added : nullptr;
    enumeration_ = added->kind == "enum" ? added : nullptr;
    interface_ = nullptr;
    operation_ = nullptr;
}

void Parser::typeLine(const QStringList& words, int line) {
    Type type;
    type.kind = words[0];
    type.line = line;
    if (type.kind == "element") {
        // element Class : TypeClass
        if (words.size() != 4 || words[2] != ":")
            fail(line, "expected: element Class : TypeClass");
        type.cls = words[1];
        type.item = words[3];
        const auto base = unit_.typeIndex.find(type.item);
        if (base == unit_.typeIndex.end() || unit_.types[*base].kind != "record")
            fail(line, type.item + " is not a record declared above");
        type.xml = unit_.types[*base].xml;
        type.uri = unit_.types[*base].uri;
        return addType(type);
    }
    // kind Class[=XmlName] @ uri ...
    if (words.size() < 4 || words[2] != "@")
        fail(line, "expected: " + type.kind + " Class[=XmlName] @ namespace");
    className(type, words[1]);
    type.uri = parseUri(words[3], line);
    if (type.kind == "array") {
        if (words.size() != 6 || words[4] != "of")
            fail(line, "expected: array Class @ namespace of ItemType");
        type.item = words[5];
    } else if (type.kind == "enum") {
        if (words.size() < 5 || words[4] != ":")
            fail(line, "expected: enum Class @ namespace : members");
        type.members = words.mid(5);
    } else if (type.kind == "record") {
        const auto attributes = attributesOf(words, 4, line);
        type.generic = attributes.value("generic");
    } else if (type.kind != "bytes" || words.size() != 4) {
        fail(line, "expected: bytes Class @ namespace");
    }
    addType(type);
}

void Parser::parseLine(const QStringList& words, bool indented, int line) {
    const QString& head = words[0];
    if (!indented && head == "unit" && words.size() == 2) {
        unit_.name = words[1];
    } else if (!indented && head == "namespace" && words.size() == 2) {
        unit_.cppNamespace = words[1];
    } else if (!indented && head == "interface") {
        if (words.size() < 3)
            fail(line, "expected: interface Name {GUID} attributes");
        unit_.interfaces << Interface{words[1], words[2], attributesOf(words, 3, line), {}};
        interface_ = &unit_.interfaces.last();
        operation_ = nullptr;
        record_ = enumeration_ = nullptr;
    } else if (!indented &&
               QStringList{"record", "element", "array", "bytes", "enum"}.contains(head)) {
        typeLine(words, line);
    } else if (indented && interface_ && head == "operation" && words.size() >= 2) {
        interface_->operations << Operation{words[1], attributesOf(words, 2, line), {}, {}};
        operation_ = &interface_->operations.last();
    } else if (indented && operation_ && head == "param" && words.size() >= 3) {
        operation_->params << Param{words[1], words[2], attributesOf(words, 3, line)};
    } else if (indented && operation_ && head == "result") {
        operation_->result = attributesOf(words, 1, line);
    } else if (indented && record_ && words.size() >= 2) {
        Field field{words[0], words[1], {}, {}};
        for (int i = 2; i < words.size(); ++i) {
            if (words[i].startsWith("item="))
                field.item = words[i].mid(5);
            else
                field.flags << words[i];
        }
        flagsCpp(field.flags, line);
        record_->fields << field;
    } else if (indented && enumeration_) {
        enumeration_->members << words;
    } else {
        fail(line, "cannot read '" + words.join(' ') + "'");
    }
}

// Checks what the C++ compiler would report less clearly: unknown types, and
// envelope names that are not the .NET names of their generic instances.
class Checker {
  public:
    explicit Checker(const Unit& unit) : unit_(unit) {}
    void check() const;
    plat::soap::ContractName contractName(const QString& type, int line) const;

  private:
    void knownType(const QString& type, int line) const;
    const Unit& unit_;
};

void Checker::knownType(const QString& type, int line) const {
    if (!builtins.contains(type) && !unit_.typeIndex.contains(type))
        fail(line, "unknown type " + type);
}

plat::soap::ContractName Checker::contractName(const QString& type, int line) const {
    if (builtins.contains(type))
        return {type, "http://www.w3.org/2001/XMLSchema"};
    knownType(type, line);
    const Type& t = unit_.types[unit_.typeIndex[type]];
    return {t.xml, t.uri.value};
}

void Checker::check() const {
    for (const Type& type : unit_.types) {
        for (const Field& f : type.fields)
            knownType(f.type, type.line);
        if (type.kind == "array")
            knownType(type.item, type.line);
        if (type.generic.isEmpty())
            continue;
        const int open = type.generic.indexOf('(');
        if (open <= 0 || !type.generic.endsWith(')'))
            fail(type.line, "expected generic=Stem(Type)");
        const QString stem = type.generic.left(open);
        const QStringList arguments =
            type.generic.mid(open + 1, type.generic.size() - open - 2).split(',');
        QList<plat::soap::ContractName> names;
        for (const QString& argument : arguments)
            names << contractName(argument.trimmed(), type.line);
        const QString expected = plat::soap::genericContractName(stem, names);
        if (expected != type.xml)
            fail(type.line, type.cls + " is named " + type.xml +
                                " but its generic instance is named " + expected);
    }
    for (const Interface& intf : unit_.interfaces)
        for (const Operation& op : intf.operations) {
            for (const Param& p : op.params)
                knownType(p.type, 0);
            if (op.attributes.contains("returns"))
                knownType(op.attributes["returns"], 0);
        }
}

class Emitter {
  public:
    explicit Emitter(const Unit& unit) : unit_(unit), ns_(unit.cppNamespace + "::" + unit.name) {}
    QString header() const;
    QString source() const;

  private:
    QString typeRef(const QString& type) const;
    const Type& type(const QString& cls) const { return unit_.types[unit_.typeIndex[cls]]; }
    QString kindOf(const Type& t) const;
    void accessors(QTextStream& out, const Type& record, bool declare) const;
    void fieldTable(QTextStream& out, const QString& name, const QList<Field>& fields) const;
    void registrations(QTextStream& out) const;
    QString opDecl(const Interface& intf, const Operation& op, const char* suffix) const {
        return intf.name + "_" + op.name + suffix;
    }

    const Unit& unit_;
    QString ns_;
};

QString Emitter::typeRef(const QString& t) const {
    if (builtins.contains(t))
        return "&plat::soap::xsd::" + builtins[t];
    return "&" + t + "_type";
}

QString Emitter::kindOf(const Type& t) const {
    if (t.kind == "record" || t.kind == "element")
        return "Record";
    if (t.kind == "array")
        return "Array";
    if (t.kind == "bytes")
        return "ByteStream";
    return "Enumeration";
}

void Emitter::accessors(QTextStream& out, const Type& record, bool declare) const {
    for (int i = 0; i < record.fields.size(); ++i) {
        const Field& f = record.fields[i];
        const QString n = f.name;
        const QString owner = declare ? QString() : record.cls + "::";
        const QString in = declare ? "    " : "inline ";
        QString get, set, getBody, setBody;
        const QString idx = QString::number(i);
        const QString kind =
            builtins.value(f.type, kindOf(unit_.types.value(unit_.typeIndex.value(f.type))));
        if (kind == "String" || kind == "XmlDocument") {
            get = "QString";
            getBody = "return text(" + idx + ");";
            set = "void|const QString& value";
            setBody = "setText(" + idx + ", value);";
        } else if (kind == "Int" || kind == "Long" || kind == "Short" || kind == "UnsignedByte") {
            const QString cpp = kind == "Int"     ? "qint32"
                                : kind == "Long"  ? "qint64"
                                : kind == "Short" ? "qint16"
                                                  : "quint8";
            get = cpp;
            getBody = "return " + cpp + "(integer(" + idx + "));";
            set = "void|" + cpp + " value";
            setBody = "setInteger(" + idx + ", value);";
        } else if (kind == "Boolean" || kind == "Double" || kind == "AnyType") {
            get = kind == "Boolean" ? "bool" : kind == "Double" ? "double" : "QVariant";
            getBody = "return " +
                      QString(kind == "Boolean"  ? "boolean"
                              : kind == "Double" ? "real"
                                                 : "variant") +
                      "(" + idx + ");";
            set = "void|" + (kind == "AnyType" ? QString("const QVariant&") : get) + " value";
            setBody = QString(kind == "Boolean"  ? "setBoolean"
                              : kind == "Double" ? "setReal"
                                                 : "setVariant") +
                      "(" + idx + ", value);";
        } else if (kind == "Enumeration") {
            get = "int";
            getBody = "return ordinal(" + idx + ");";
            set = "void|int ordinal";
            setBody = "setOrdinal(" + idx + ", ordinal);";
        } else if (kind == "DateTime" || kind == "Decimal") {
            const QString cpp = "plat::soap::XS" + kind;
            get = "const " + cpp + "*";
            getBody =
                "return " + QString(kind == "DateTime" ? "dateTime" : "decimal") + "(" + idx + ");";
            set = "std::unique_ptr<" + cpp + ">|std::unique_ptr<" + cpp + "> value";
            setBody = "return set" + kind + "(" + idx + ", std::move(value));";
        } else if (kind == "Record") {
            get = f.type + "*";
            getBody = "return dynamic_cast<" + f.type + "*>(record(" + idx + "));";
            set = "std::unique_ptr<plat::soap::Record>|std::unique_ptr<" + f.type + "> value";
            setBody = "return setRecord(" + idx + ", std::move(value));";
        } else if (kind == "ByteStream") {
            get = "QByteArray";
            getBody = "return bytes(" + idx + ");";
            set = "void|const QByteArray& value";
            setBody = "setBytes(" + idx + ", value);";
        } else if (type(f.type).kind == "array" && (!builtins.contains(type(f.type).item) &&
                                                    type(type(f.type).item).kind == "record")) {
            get = "const plat::soap::RecordArray&";
            getBody = "return records(" + idx + ");";
            set = "plat::soap::RecordArray|plat::soap::RecordArray value";
            setBody = "return setRecords(" + idx + ", std::move(value));";
        } else {
            get = "const QVariantList&";
            getBody = "return values(" + idx + ");";
            set = "void|const QVariantList& value";
            setBody = "setValues(" + idx + ", value);";
        }
        const QStringList s = set.split('|');
        out << in << get << " " << owner << n << "() const"
            << (declare ? ";\n" : " { " + getBody + " }\n");
        out << in << s[0] << " " << owner << "set" << n << "(" << s[1] << ")"
            << (declare ? ";\n" : " { " + setBody + " }\n");
        if (f.flags.contains("optional"))
            out << in << "bool " << owner << n << "_Specified() const"
                << (declare ? ";\n" : " { return isSpecified(" + idx + "); }\n");
    }
}

QString Emitter::header() const {
    QString text;
    QTextStream out(&text);
    out << "// Generated by soapgen from " << unit_.name << ".soap: do not edit.\n#pragma once\n\n"
        << "#include <QByteArray>\n#include <QString>\n#include <QVariant>\n#include <memory>\n\n"
        << "#include \"soap/Record.h\"\n#include \"soap/Types.h\"\n\n"
        << "namespace " << ns_ << " {\n\n";
    for (const Type& t : unit_.types)
        out << "extern const plat::soap::TypeDecl " << t.cls << "_type;\n";
    for (const Interface& intf : unit_.interfaces)
        out << "extern const plat::soap::InterfaceDecl " << intf.name << ";\n";
    out << "\n";
    for (const Type& t : unit_.types)
        if (t.kind == "record")
            out << "class " << t.cls << ";\n";
    for (const Type& t : unit_.types) {
        if (t.kind == "record") {
            out << "\nclass " << t.cls << " : public plat::soap::Record {\npublic:\n"
                << "    " << t.cls << "() : Record(" << t.cls << "_type) {}\n";
            accessors(out, t, true);
            out << "\nprotected:\n    explicit " << t.cls
                << "(const plat::soap::TypeDecl& decl) : Record(decl) {}\n};\n";
        } else if (t.kind == "element") {
            out << "\nclass " << t.cls << " : public " << t.item << " {\npublic:\n    " << t.cls
                << "() : " << t.item << "(" << t.cls << "_type) {}\n};\n";
        }
    }
    out << "\n";
    for (const Type& t : unit_.types)
        if (t.kind == "record")
            accessors(out, t, false);
    out << "\n// The unit's start-up step (guarded: a second call registers nothing) and shut-down "
           "step.\n"
        << "void startUp();\nvoid shutDown();\n\n}  // namespace " << ns_ << "\n";
    return text;
}

void Emitter::fieldTable(QTextStream& out, const QString& name, const QList<Field>& fields) const {
    if (fields.isEmpty())
        return;
    out << "const plat::soap::FieldDecl " << name << "[] = {\n";
    for (const Field& f : fields)
        out << "    {" << literal(f.name) << ", " << typeRef(f.type) << ", " << flagsCpp(f.flags, 0)
            << ", " << (f.item.isEmpty() ? QString("nullptr") : literal(f.item)) << "},\n";
    out << "};\n";
}

void Emitter::registrations(QTextStream& out) const {
    out << "    auto& invokables = plat::soap::invRegistry();\n"
        << "    auto& types = plat::soap::remTypeRegistry();\n"
        << "    const plat::soap::NamespaceRoles roles = plat::soap::namespaceRoles();\n";
    const QString empty = "QString()";
    for (const Interface& intf : unit_.interfaces) {
        const Uri ns = parseUri(intf.attributes.value("ns"), 0);
        out << "\n    invokables.RegisterInterface(" << intf.name << ", " << ns.cpp << ", "
            << qstring(intf.attributes.value("encoding", "utf-8")) << ", " << empty << ", " << empty
            << ");\n";
        if (intf.attributes.contains("action")) {
            const QString action = intf.attributes["action"];
            out << "    invokables.RegisterDefaultSOAPAction(" << intf.name << ", "
                << (action == "\"\"" ? empty : parseUri(action, 0).cpp) << ");\n";
        }
        if (intf.attributes.value("style") == "document")
            out << "    invokables.RegisterInvokeOptions(" << intf.name
                << ", plat::soap::ioDocument);\n";
        for (const Operation& op : intf.operations) {
            if (op.attributes.contains("result") || op.attributes.contains("resultflags"))
                out << "    invokables.RegisterMethodInfo(" << intf.name << ", " << qstring(op.name)
                    << ", " << empty << ", " << qstring("[ReturnName=\"" + op.returnName() + "\"]")
                    << ", " << flagsCpp(op.attributes.value("resultflags").split(','), 0) << ");\n";
            auto paramInfo = [&](const QString& name, const QMap<QString, QString>& a) {
                QStringList options;
                if (a.contains("ns"))
                    options << qstring("[Namespace=\"") + " + " + parseUri(a["ns"], 0).cpp + " + " +
                                   qstring("\"]");
                if (a.contains("item"))
                    options << qstring("[ArrayItemName=\"" + a["item"] + "\"]");
                out << "    invokables.RegisterParamInfo(" << intf.name << ", " << qstring(op.name)
                    << ", " << qstring(name) << ", " << qstring(a.value("external")) << ", "
                    << (options.isEmpty() ? empty : options.join(" + ")) << ", "
                    << flagsCpp(a.value("flags").split(','), 0) << ");\n";
            };
            for (const Param& p : op.params)
                if (p.registered())
                    paramInfo(p.name, p.attributes);
            if (op.result)
                paramInfo(op.returnName(), *op.result);
        }
    }
    out << "\n";
    for (const Type& t : unit_.types) {
        const QString external = t.cls == t.xml ? empty : qstring(t.xml);
        const bool isClass = t.kind == "record" || t.kind == "element";
        out << "    types." << (isClass ? "RegisterXSClass(" : "RegisterXSInfo(") << t.cls
            << "_type, " << t.uri.cpp << ", " << qstring(t.cls) << ", " << external << ");\n";
        for (const Field& f : t.fields)
            if (!f.item.isEmpty())
                out << "    types.RegisterExternalPropName(" << t.cls << "_type, "
                    << qstring(f.name) << ", " << qstring("[ArrayItemName=\"" + f.item + "\"]")
                    << ");\n";
    }
}

QString Emitter::source() const {
    QString text;
    QTextStream out(&text);
    out << "// Generated by soapgen from " << unit_.name << ".soap: do not edit.\n"
        << "#include \"" << unit_.name << ".h\"\n\n"
        << "#include \"soap/InvokableRegistry.h\"\n#include \"soap/NamespaceRoles.h\"\n"
        << "#include \"soap/RemotableTypeRegistry.h\"\n#include \"wscontracts/UnitGuard.h\"\n\n"
        << "namespace " << ns_ << " {\n\nnamespace {\n\nwscontracts::UnitGuard guard;\n\n";
    for (const Type& t : unit_.types) {
        if (t.kind == "record")
            fieldTable(out, t.cls + "_fields", t.fields);
        if (t.kind == "enum") {
            out << "const char* const " << t.cls << "_members[] = {";
            for (const QString& m : t.members)
                out << literal(m) << ", ";
            out << "};\n";
        }
        if (t.kind == "record" || t.kind == "element")
            out << "plat::soap::Record* create_" << t.cls << "() { return new " << t.cls << "; }\n";
    }
    for (const Interface& intf : unit_.interfaces) {
        for (const Operation& op : intf.operations) {
            QList<Field> params;
            for (const Param& p : op.params)
                params << Field{p.name, p.type, {}, {}};
            fieldTable(out, opDecl(intf, op, "_params"), params);
            out << "const plat::soap::TypeDecl " << opDecl(intf, op, "_in")
                << "{.kind = plat::soap::Kind::Record, .name = " << literal(op.name)
                << (params.isEmpty() ? "" : ", .fields = " + opDecl(intf, op, "_params")) << "};\n";
            if (!op.attributes.contains("returns"))
                continue;
            fieldTable(out, opDecl(intf, op, "_result"),
                       {Field{op.returnName(), op.attributes["returns"], {"optional"}, {}}});
            out << "const plat::soap::TypeDecl " << opDecl(intf, op, "_out")
                << "{.kind = plat::soap::Kind::Record, .name = " << literal(op.name + "Response")
                << ", .fields = " << opDecl(intf, op, "_result") << "};\n";
        }
        out << "const plat::soap::OperationDecl " << intf.name << "_operations[] = {\n";
        for (const Operation& op : intf.operations)
            out << "    {" << literal(op.name) << ", &" << opDecl(intf, op, "_in") << ", "
                << (op.attributes.contains("returns") ? "&" + opDecl(intf, op, "_out")
                                                      : QString("nullptr"))
                << "},\n";
        out << "};\n";
    }
    out << "\n}  // namespace\n\n";
    for (const Type& t : unit_.types) {
        out << "const plat::soap::TypeDecl " << t.cls
            << "_type{.kind = plat::soap::Kind::" << kindOf(t) << ", .name = " << literal(t.cls);
        if (t.kind == "record" && !t.fields.isEmpty())
            out << ", .fields = " << t.cls << "_fields";
        if (t.kind == "element") {
            if (!type(t.item).fields.isEmpty())
                out << ", .fields = " << t.item << "_fields";
            out << ", .base = &" << t.item << "_type";
        }
        if (t.kind == "enum")
            out << ", .members = " << t.cls << "_members";
        if (t.kind == "array")
            out << ", .item = " << typeRef(t.item);
        if (t.kind == "record" || t.kind == "element")
            out << ", .create = &create_" << t.cls;
        out << "};\n";
    }
    for (const Interface& intf : unit_.interfaces)
        out << "const plat::soap::InterfaceDecl " << intf.name << "{" << literal(intf.name) << ", "
            << literal(intf.guid) << ", " << intf.name << "_operations};\n";
    out << "\nvoid startUp() {\n    if (!guard.enter()) return;\n";
    registrations(out);
    out << "}\n\nvoid shutDown() { guard.leave(); }\n\n}  // namespace " << ns_ << "\n";
    return text;
}

bool writeIfChanged(const QString& path, const QString& text) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text.toUtf8())
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: soapgen <declaration file> <output folder>\n");
        return 2;
    }
    QFile input(args[1]);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "soapgen: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    Unit unit;
    try {
        Parser(unit).parse(QString::fromUtf8(input.readAll()));
        if (unit.name != QFileInfo(args[1]).completeBaseName())
            fail(1, "the unit " + unit.name + " must be declared in a file of its name");
        Checker(unit).check();
        const Emitter emitter(unit);
        QDir().mkpath(args[2]);
        if (!writeIfChanged(args[2] + "/" + unit.name + ".h", emitter.header()) ||
            !writeIfChanged(args[2] + "/" + unit.name + ".cpp", emitter.source())) {
            std::fprintf(stderr, "soapgen: cannot write into %s\n", qPrintable(args[2]));
            return 1;
        }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(args[1]), failure.line,
                     qPrintable(failure.message));
        return 1;
    }
    return 0;
}
