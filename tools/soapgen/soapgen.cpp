// soapgen: turns a contract unit's declaration file into C++: the declaration
// tables of its records, arrays, enumerations and interfaces, a typed class per
// record, and the unit's start-up step that registers them in the order the
// file gives. A unit may take shared declaration files (*.soapdecl) that hold
// each XML type once with the units that declare it; it then gets exactly its
// own types, named after the unit's class-name rule. The file format is
// described in tools/soapgen/README.md.
//
//   soapgen <unit file> <output folder>
//
// writes <Unit>.h and <Unit>.cpp, <Unit> being the unit file's base name, and
// <Unit>.d, the files it read, for the build's dependency scan.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "soap/DataContractName.h"
#include "soap/NamespaceRoles.h"

namespace {

struct Where {
    QString file;
    int line = 0;
};

struct Failure {
    Where where;
    QString message;
};

[[noreturn]] void fail(const Where& where, const QString& message) {
    throw Failure{where, message};
}

// A namespace or action written by role: `tns`, `dc:Clr.Namespace`, `arrays`,
// `message`, `service`, `trace`, `freightcard`, an alias or a "literal", joined with `+`.
struct Uri {
    QString cpp;    // the C++ expression, read from the roles at start-up
    QString value;  // the value under the default roles
};

using Aliases = QMap<QString, Uri>;

// A type named in a declaration: a built-in, a class of the unit's own lines,
// or an XML name, qualified by its namespace when the name alone is ambiguous.
struct TypeRef {
    QString name;
    std::optional<QString> ns;  // the namespace's value, when qualified
    QString text() const { return ns ? name + " {" + *ns + "}" : name; }
};

struct Field {
    QString name;
    TypeRef ref;
    QStringList flags;
    QString item;  // the item element name of an array field
    Where where;
    int type = -1;  // the pool entry, once resolved; -1 for a built-in
};

struct Type {
    QString kind;  // record, element, array, bytes, enum, text
    QString cls;
    bool named = false;  // the class name is written in the file (a unit's own lines)
    QString xml;
    Uri uri;
    QList<Field> fields;
    QStringList members;
    TypeRef itemRef;  // array: its item type
    int item = -1;    // array: the item's pool entry (-1: built-in); element: its type class
    QString generic;
    QList<TypeRef> genericArgs;
    QStringList units;  // the units that declare it (shared files)
    bool hasElement = false;
    // A second declaration of the type of that class, under the same XML name
    // and namespace (a unit's own lines).
    QString redeclares;
    int step = -1;  // the unit's type-registration step it belongs to, if the unit has steps
    Where where;
};

struct Param {
    QString name;
    TypeRef ref;
    QMap<QString, QString> attributes;
    Where where;
    int type = -1;
    bool registered() const {
        return attributes.contains("ns") || attributes.contains("flags") ||
               attributes.contains("item") || attributes.contains("external");
    }
    // in (sent only), inout (sent and returned) or out (returned only).
    QString mode() const { return attributes.value("mode", "in"); }
    bool sent() const { return mode() != "out"; }
    bool returned() const { return mode() != "in"; }
};

struct Operation {
    QString name;
    QMap<QString, QString> attributes;
    QList<Param> params;
    std::optional<QMap<QString, QString>> result;
    TypeRef returns;
    int returnType = -1;
    Where where;
    bool hasResult() const { return attributes.contains("returns"); }
    QString returnName() const { return attributes.value("result", "return"); }
};

struct Interface {
    QString name;
    QString guid;
    QMap<QString, QString> attributes;
    QList<Operation> operations;
    Where where;
};

// Every declaration read for one unit: its own lines and those of the files it
// takes. `members` are the pool entries the unit declares, in registration order.
struct Model {
    QString unit;
    QString cppNamespace = "wscontracts";
    QList<Interface> interfaces;
    QList<Type> pool;
    QList<int> members;
    QSet<int> inUnit;
    QStringList files;  // every file read, the unit file first
    Aliases unitAliases;
    // The unit's type-registration steps, in order (none: its types are
    // registered in the start-up step itself), and the one being read.
    QList<Where> stepLines;
    QStringList steps;
    int currentStep = -1;
    // Each step's types go into a source file of their own (`split`).
    bool split = false;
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

const QSet<QString> roleNames = {"tns",   "arrays",      "message", "service",
                                 "trace", "freightcard", "customer"};

// The platform customer the generator resolves names under; at load the
// customer in force takes its place (wscontracts::Settings has the same default).
constexpr char kDefaultCustomer[] = "Cliente";

const QSet<QString> cppKeywords = {
    "alignas",  "alignof",   "and",      "asm",          "auto",      "bool",     "break",
    "case",     "catch",     "char",     "class",        "const",     "continue", "default",
    "delete",   "do",        "double",   "else",         "enum",      "explicit", "export",
    "extern",   "false",     "float",    "for",          "friend",    "goto",     "if",
    "inline",   "int",       "long",     "mutable",      "namespace", "new",      "not",
    "operator", "or",        "private",  "protected",    "public",    "register", "return",
    "short",    "signed",    "sizeof",   "static",       "struct",    "switch",   "template",
    "this",     "throw",     "true",     "try",          "typedef",   "typeid",   "typename",
    "union",    "unsigned",  "using",    "virtual",      "void",      "volatile", "while",
    "xor",      "concept",   "requires", "constexpr",    "consteval", "co_await", "co_return",
    "co_yield", "decltype",  "noexcept", "nullptr",      "char8_t",   "char16_t", "char32_t",
    "wchar_t",  "constinit", "final",    "static_assert"};

constexpr char kCustomer[] = "%customer%";

QString literal(const QString& text) {
    QString escaped = text;
    escaped.replace("\\", "\\\\").replace("\"", "\\\"");
    return "\"" + escaped + "\"";
}

QString qstring(const QString& text) {
    return "QStringLiteral(" + literal(text) + ")";
}

bool isIdentifier(const QString& name) {
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == '_'))
        return false;
    for (const QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == '_'))
            return false;
    return true;
}

// Splits on blanks, keeping "quoted text" (with its quotes) inside its token.
QStringList tokens(const QString& line, const Where& where) {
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
        fail(where, "unclosed quote");
    if (!current.isEmpty())
        out << current;
    return out;
}

Uri parseUri(const QString& text, const Aliases& aliases, const Where& where) {
    const plat::soap::NamespaceRoles roles;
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
    Uri uri;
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
        } else if (part == "freightcard") {
            cpp << "roles.freightCard()";
            uri.value += roles.freightCard();
        } else if (part == "customer") {
            cpp << "wscontracts::customer()";
            uri.value += QLatin1String(kDefaultCustomer);
        } else if (aliases.contains(part)) {
            cpp << "(" + aliases[part].cpp + ")";
            uri.value += aliases[part].value;
        } else {
            fail(where, "unknown namespace role '" + part + "'");
        }
    }
    uri.cpp = cpp.join(" + ");
    return uri;
}

// "Name" or "Name@namespace".
TypeRef typeRef(const QString& word, const Aliases& aliases, const Where& where) {
    const int at = word.indexOf('@');
    if (at < 0)
        return TypeRef{word, std::nullopt};
    if (at == 0 || at == word.size() - 1)
        fail(where, "expected Type or Type@namespace, found '" + word + "'");
    return TypeRef{word.left(at), parseUri(word.mid(at + 1), aliases, where).value};
}

// key=value words after the leading ones.
QMap<QString, QString> attributesOf(const QStringList& words, int from, const Where& where) {
    QMap<QString, QString> attributes;
    for (int i = from; i < words.size(); ++i) {
        const int eq = words[i].indexOf('=');
        if (eq <= 0)
            fail(where, "expected key=value, found '" + words[i] + "'");
        attributes.insert(words[i].left(eq), words[i].mid(eq + 1));
    }
    return attributes;
}

QString flagsCpp(const QStringList& flags, const Where& where) {
    QStringList parts;
    for (const QString& flag : flags) {
        if (flag.isEmpty())
            continue;
        if (!flagNames.contains(flag))
            fail(where, "unknown flag '" + flag + "'");
        parts << "plat::soap::" + flagNames[flag];
    }
    return parts.isEmpty() ? "plat::soap::NoFlags" : parts.join(" | ");
}

QString readText(const QString& path, const Where& from) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(from, "cannot read " + path);
    return QString::fromUtf8(file.readAll());
}

// Reads one file: the unit file (`shared` false) or a shared declaration file
// that it takes. Types go to the model's pool.
class Reader {
  public:
    Reader(Model& model, QString path, bool shared)
        : model_(model), path_(std::move(path)), shared_(shared) {}
    void read(const QString& text);
    // The units this shared file serves, from its `serves` line.
    const QStringList& serves() const { return serves_; }
    // The pool entries this file added, in file order.
    const QList<int>& added() const { return added_; }

  private:
    Where at(int line) const { return Where{path_, line}; }
    void line(const QStringList& words, bool indented, int number);
    void typeLine(const QStringList& words, int number);
    void elementLine(const QStringList& words, int number);
    void fieldLine(const QStringList& words, int number);
    void takes(const QStringList& words, int number, bool every);
    int add(Type type);

    Model& model_;
    QString path_;
    bool shared_;
    Aliases aliases_;
    QStringList serves_;
    QList<int> added_;
    int record_ = -1;
    int enumeration_ = -1;
    Interface* interface_ = nullptr;
    Operation* operation_ = nullptr;
};

void Reader::read(const QString& text) {
    const QStringList lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        const int hash = l.indexOf('#');
        if (hash >= 0 && l.left(hash).count('"') % 2 == 0)
            l.truncate(hash);
        if (l.trimmed().isEmpty())
            continue;
        line(tokens(l, at(i + 1)), l[0].isSpace(), i + 1);
    }
    if (shared_ && serves_.isEmpty())
        fail(at(1), "no serves line");
    if (!shared_) {
        model_.unitAliases = aliases_;
        if (model_.unit.isEmpty())
            fail(at(1), "no unit line");
    }
}

int Reader::add(Type type) {
    type.step = model_.currentStep;
    model_.pool << type;
    const int index = int(model_.pool.size()) - 1;
    added_ << index;
    record_ = type.kind == "record" ? index : -1;
    enumeration_ = type.kind == "enum" ? index : -1;
    interface_ = nullptr;
    operation_ = nullptr;
    return index;
}

void Reader::elementLine(const QStringList& words, int number) {
    // element Class : TypeClass
    if (shared_)
        fail(at(number),
             "a shared file names no classes: its records get their element "
             "classes by themselves");
    if (words.size() != 4 || words[2] != ":")
        fail(at(number), "expected: element Class : TypeClass");
    int base = -1;
    for (int i = 0; i < model_.pool.size(); ++i)
        if (model_.pool[i].named && model_.pool[i].cls == words[3])
            base = i;
    if (base < 0 || model_.pool[base].kind != "record")
        fail(at(number), words[3] + " is not a record declared above");
    Type type;
    type.kind = "element";
    type.cls = words[1];
    type.named = true;
    type.item = base;
    type.xml = model_.pool[base].xml;
    type.uri = model_.pool[base].uri;
    type.where = at(number);
    add(type);
}

void Reader::typeLine(const QStringList& words, int number) {
    // kind Name @ namespace [of Item] [key=value…] [: members…]
    Type type;
    type.kind = words[0];
    type.where = at(number);
    if (words.size() < 4 || words[2] != "@")
        fail(at(number), "expected: " + type.kind + (shared_ ? " XmlName" : " Class[=XmlName]") +
                             " @ namespace");
    const int eq = words[1].indexOf('=');
    if (shared_ && eq >= 0)
        fail(at(number), "a shared file names types by their XML names only");
    type.named = !shared_;
    type.cls = shared_ ? QString() : words[1].left(eq < 0 ? words[1].size() : eq);
    type.xml = eq < 0 ? words[1] : words[1].mid(eq + 1);
    if (!isIdentifier(type.xml) || (type.named && !isIdentifier(type.cls)))
        fail(at(number), "'" + words[1] + "' is not a name this generator can give a class");
    type.uri = parseUri(words[3], aliases_, at(number));
    QMap<QString, QString> attributes;
    bool hasItem = false;
    bool hasMembers = false;
    for (int i = 4; i < words.size(); ++i) {
        if (words[i] == "of" && i + 1 < words.size()) {
            type.itemRef = typeRef(words[++i], aliases_, at(number));
            hasItem = true;
        } else if (words[i] == ":") {
            type.members = words.mid(i + 1);
            hasMembers = true;
            break;
        } else {
            const int eq = words[i].indexOf('=');
            if (eq <= 0)
                fail(at(number), "expected key=value, found '" + words[i] + "'");
            attributes.insert(words[i].left(eq), words[i].mid(eq + 1));
        }
    }
    if (type.kind == "array" && !hasItem)
        fail(at(number), "expected: array Name @ namespace of ItemType");
    if (type.kind != "array" && hasItem)
        fail(at(number), "only an array has an item type");
    if ((type.kind == "enum") != hasMembers)
        fail(at(number), type.kind == "enum" ? "expected: enum Name @ namespace : members"
                                             : "only an enumeration has members");
    const QStringList allowed = shared_ && type.kind == "record"
                                    ? QStringList{"generic", "units", "element"}
                                : shared_               ? QStringList{"units"}
                                : type.kind == "record" ? QStringList{"generic", "redeclares"}
                                : type.kind == "array"  ? QStringList{"redeclares"}
                                                        : QStringList{};
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        if (!allowed.contains(it.key()))
            fail(at(number), "unknown attribute " + it.key() + "= of " + type.kind);
    type.generic = attributes.value("generic");
    type.redeclares = attributes.value("redeclares");
    if (!type.generic.isEmpty()) {
        const int open = type.generic.indexOf('(');
        if (open <= 0 || !type.generic.endsWith(')'))
            fail(at(number), "expected generic=Stem(Type)");
        for (const QString& arg :
             type.generic.mid(open + 1, type.generic.size() - open - 2).split(','))
            type.genericArgs << typeRef(arg.trimmed(), aliases_, at(number));
    }
    if (shared_) {
        type.units = attributes.contains("units") ? attributes["units"].split(',') : serves_;
        for (const QString& unit : type.units)
            if (!serves_.contains(unit))
                fail(at(number), unit + " is not among the units this file serves");
        const QString element = attributes.value("element", "yes");
        if (element != "yes" && element != "no")
            fail(at(number), "expected element=yes or element=no");
        type.hasElement = type.kind == "record" && element == "yes";
    }
    const int index = add(type);
    if (shared_ && type.hasElement) {
        Type element;
        element.kind = "element";
        element.item = index;
        element.xml = type.xml;
        element.uri = type.uri;
        element.units = type.units;
        element.step = model_.currentStep;
        element.where = type.where;
        model_.pool << element;
        added_ << int(model_.pool.size()) - 1;
    }
}

void Reader::fieldLine(const QStringList& words, int number) {
    Field field;
    field.name = words[0];
    field.ref = typeRef(words[1], aliases_, at(number));
    field.where = at(number);
    if (!isIdentifier(field.name))
        fail(at(number), "'" + field.name + "' is not a name this generator can give a field");
    for (int i = 2; i < words.size(); ++i) {
        if (words[i].startsWith("item="))
            field.item = words[i].mid(5);
        else
            field.flags << words[i];
    }
    flagsCpp(field.flags, at(number));
    for (const Field& other : model_.pool[record_].fields)
        if (other.name == field.name)
            fail(at(number), field.name + " is declared twice");
    model_.pool[record_].fields << field;
}

void Reader::takes(const QStringList& words, int number, bool every) {
    if (words.size() < 2)
        fail(at(number), "expected: " + words[0] + " file…");
    const QDir dir = QFileInfo(path_).absoluteDir();
    for (const QString& name : words.mid(1)) {
        const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
        if (model_.files.contains(path))
            fail(at(number), name + " is taken twice");
        model_.files << path;
        Reader shared(model_, path, true);
        shared.read(readText(path, at(number)));
        if (!every && !shared.serves().contains(model_.unit))
            fail(at(number), name + " does not serve " + model_.unit);
        for (int index : shared.added()) {
            if (!every && !model_.pool[index].units.contains(model_.unit))
                continue;
            model_.members << index;
            model_.inUnit << index;
        }
    }
}

void Reader::line(const QStringList& words, bool indented, int number) {
    const QString& head = words[0];
    const bool typeHead = QStringList{"record", "array", "bytes", "enum", "text"}.contains(head);
    if (!indented && head == "alias") {
        // alias Name = namespace
        if (words.size() != 4 || words[2] != "=")
            fail(at(number), "expected: alias Name = namespace");
        if (roleNames.contains(words[1]) || words[1].contains(':') || words[1].contains('"'))
            fail(at(number), words[1] + " cannot name an alias");
        aliases_.insert(words[1], parseUri(words[3], aliases_, at(number)));
        record_ = enumeration_ = -1;
    } else if (shared_ && !indented && head == "serves" && words.size() >= 2) {
        serves_ = words.mid(1);
    } else if (shared_ && !indented && typeHead) {
        if (serves_.isEmpty())
            fail(at(number), "the serves line comes before the declarations");
        typeLine(words, number);
    } else if (!shared_ && !indented && head == "unit" && words.size() == 2) {
        model_.unit = words[1];
    } else if (!shared_ && !indented && head == "split" && words.size() == 1) {
        model_.split = true;
    } else if (!shared_ && !indented && head == "namespace" && words.size() == 2) {
        model_.cppNamespace = words[1];
    } else if (!shared_ && !indented && (head == "takes" || head == "catalogue")) {
        if (model_.unit.isEmpty())
            fail(at(number), "the unit line comes first");
        takes(words, number, head == "catalogue");
        record_ = enumeration_ = -1;
    } else if (!shared_ && !indented && head == "step") {
        // step Name: the types that follow, taken or the unit's own, are
        // registered by a procedure of their own, after those of the step before.
        if (words.size() != 2 || !isIdentifier(words[1]))
            fail(at(number), "expected: step Name");
        if (model_.steps.contains(words[1]))
            fail(at(number), "step " + words[1] + " is declared twice");
        model_.steps << words[1];
        model_.stepLines << at(number);
        model_.currentStep = int(model_.steps.size()) - 1;
        interface_ = nullptr;
        operation_ = nullptr;
        record_ = enumeration_ = -1;
    } else if (!shared_ && !indented && head == "interface") {
        if (words.size() < 3)
            fail(at(number), "expected: interface Name {GUID} attributes");
        model_.interfaces << Interface{
            words[1], words[2], attributesOf(words, 3, at(number)), {}, at(number)};
        // Without style=document an interface keeps the run time's RPC style.
        const QString style = model_.interfaces.last().attributes.value("style", "rpc");
        if (style != "rpc" && style != "document")
            fail(at(number), "expected style=document or style=rpc, found style=" + style);
        interface_ = &model_.interfaces.last();
        operation_ = nullptr;
        record_ = enumeration_ = -1;
    } else if (!indented && head == "element") {
        elementLine(words, number);
    } else if (!shared_ && !indented && typeHead) {
        typeLine(words, number);
    } else if (indented && interface_ && head == "operation" && words.size() >= 2) {
        Operation op{words[1], attributesOf(words, 2, at(number)), {}, {}, {}, -1, at(number)};
        if (op.hasResult())
            op.returns = typeRef(op.attributes["returns"], aliases_, at(number));
        interface_->operations << op;
        operation_ = &interface_->operations.last();
    } else if (indented && operation_ && head == "param" && words.size() >= 3) {
        operation_->params << Param{words[1], typeRef(words[2], aliases_, at(number)),
                                    attributesOf(words, 3, at(number)), at(number)};
        const QString mode = operation_->params.last().mode();
        if (mode != "in" && mode != "inout" && mode != "out")
            fail(at(number), "expected mode=in, mode=inout or mode=out, found mode=" + mode);
    } else if (indented && operation_ && head == "result") {
        operation_->result = attributesOf(words, 1, at(number));
    } else if (indented && record_ >= 0 && words.size() >= 2) {
        fieldLine(words, number);
    } else if (indented && enumeration_ >= 0) {
        model_.pool[enumeration_].members << words;
    } else {
        fail(at(number), "cannot read '" + words.join(' ') + "'");
    }
}

// Resolves what the unit's declarations name, checks them against each other
// and gives the shared types their class names.
class Binder {
  public:
    explicit Binder(Model& model) : m_(model) {}
    void bind();

  private:
    int resolve(const TypeRef& ref, const QString& fromNs, const Where& where) const;
    int resolveInUnit(const TypeRef& ref, const QString& fromNs, const QString& user,
                      const Where& where) const;
    plat::soap::ContractName contractName(int type, const QString& builtin) const;
    void checkGeneric(Type& type);
    QList<Field> family(const Type& type, const QString& stem, int carried,
                        const QString& builtin) const;
    void checkUnique() const;
    void checkRedeclaration(const Type& t, int first) const;
    void nameClasses();

    Model& m_;
};

int Binder::resolve(const TypeRef& ref, const QString& fromNs, const Where& where) const {
    if (!ref.ns && builtins.contains(ref.name))
        return -1;
    if (!ref.ns)
        for (int i = 0; i < m_.pool.size(); ++i)
            if (m_.pool[i].named && m_.pool[i].cls == ref.name)
                return i;
    QList<int> found;
    for (int i = 0; i < m_.pool.size(); ++i) {
        const Type& t = m_.pool[i];
        if (t.kind != "element" && t.xml == ref.name && (!ref.ns || t.uri.value == *ref.ns))
            found << i;
    }
    if (found.size() > 1) {
        QList<int> near;
        for (int i : found)
            if (m_.pool[i].uri.value == fromNs)
                near << i;
        if (near.size() == 1)
            return near.first();
        QStringList namespaces;
        for (int i : found)
            namespaces << m_.pool[i].uri.value;
        fail(where, ref.name + " is declared in several namespaces (" + namespaces.join(", ") +
                        "): write " + ref.name + "@namespace");
    }
    if (found.isEmpty())
        fail(where, "unknown type " + ref.text());
    return found.first();
}

// A reference from a declaration of the unit: what it names must be the unit's own.
int Binder::resolveInUnit(const TypeRef& ref, const QString& fromNs, const QString& user,
                          const Where& where) const {
    const int type = resolve(ref, fromNs, where);
    if (type >= 0 && !m_.inUnit.contains(type))
        fail(where, user + " uses " + m_.pool[type].xml + " {" + m_.pool[type].uri.value +
                        "}, which " + m_.unit + " does not declare");
    return type;
}

plat::soap::ContractName Binder::contractName(int type, const QString& builtin) const {
    if (type < 0)
        return {builtin, "http://www.w3.org/2001/XMLSchema"};
    return {m_.pool[type].xml, m_.pool[type].uri.value};
}

// The fields every instance of the platform's two generic envelope families has.
QList<Field> Binder::family(const Type& type, const QString& stem, int carried,
                            const QString& builtin) const {
    const Where where = type.where;
    const QString carriedKind = carried < 0 ? builtin : m_.pool[carried].kind;
    auto field = [&](const QString& name, int t, const QString& b, const QStringList& flags,
                     const QString& item = {}) {
        return Field{name, TypeRef{b, std::nullopt}, flags, item, where, t};
    };
    auto itemName = [&](int array) {
        const Type& a = m_.pool[array];
        return a.item < 0 ? a.itemRef.name : m_.pool[a.item].xml;
    };
    if (stem == "RetornoOf") {
        const bool nillable =
            carriedKind == "string" || carriedKind == "record" || carriedKind == "array";
        QStringList flags{"optional"};
        if (nillable)
            flags << "nillable";
        return {field("CodigoMensagem", -1, "int", {"optional"}),
                field("DataRetorno", -1, "string", {"optional", "nillable"}),
                field("Mensagem", -1, "string", {"optional", "nillable"}),
                field("Objeto", carried, builtin, flags,
                      carriedKind == "array" ? itemName(carried) : QString()),
                field("Status", -1, "boolean", {"optional"})};
    }
    QList<int> arrays;
    for (int i : m_.members) {
        const Type& t = m_.pool[i];
        if (t.kind == "array" &&
            (carried >= 0 ? t.item == carried : t.item < 0 && t.itemRef.name == builtin))
            arrays << i;
    }
    const QString carriedName = contractName(carried, builtin).name;
    if (arrays.size() != 1)
        fail(where, type.xml + " needs exactly one array of " + carriedName + " in " + m_.unit +
                        " (found " + QString::number(arrays.size()) + ")");
    return {field("Itens", arrays.first(), {}, {"optional", "nillable"}, itemName(arrays.first())),
            field("NumeroTotalDeRegistro", -1, "int", {"optional"})};
}

// An envelope's name must be the .NET name of its generic instance; the two
// families of the platform also have fixed fields, given here when the file
// leaves them out.
void Binder::checkGeneric(Type& type) {
    const int open = type.generic.indexOf('(');
    const QString stem = type.generic.left(open);
    QList<plat::soap::ContractName> names;
    QList<int> args;
    for (const TypeRef& ref : type.genericArgs) {
        args << resolveInUnit(ref, type.uri.value, type.xml, type.where);
        names << contractName(args.last(), ref.name);
    }
    const QString expected = plat::soap::genericContractName(stem, names);
    if (expected != type.xml)
        fail(type.where,
             type.xml + " is named " + type.xml + " but its generic instance is named " + expected);
    if ((stem != "RetornoOf" && stem != "PaginacaoOf") || args.size() != 1)
        return;
    const QList<Field> expectedFields = family(type, stem, args[0], type.genericArgs[0].name);
    if (type.fields.isEmpty() && !type.named) {
        type.fields = expectedFields;
        return;
    }
    auto text = [&](const QList<Field>& fields) {
        QStringList parts;
        for (const Field& f : fields)
            parts << f.name + " " + contractName(f.type, f.ref.name).name + " " +
                         f.flags.join(',') + (f.item.isEmpty() ? "" : " item=" + f.item);
        return parts.join("; ");
    };
    if (text(type.fields) != text(expectedFields))
        fail(type.where, type.xml + " does not have the fields of its family: expected " +
                             text(expectedFields) + ", found " + text(type.fields));
}

void Binder::checkUnique() const {
    QMap<QPair<QString, QString>, int> seen;
    for (int i = 0; i < m_.pool.size(); ++i) {
        const Type& t = m_.pool[i];
        if (t.kind == "element")
            continue;
        const auto key = qMakePair(t.uri.value, t.xml);
        if (!t.redeclares.isEmpty()) {
            checkRedeclaration(t, seen.value(key, -1));
            continue;
        }
        if (seen.contains(key)) {
            const Where& first = m_.pool[seen[key]].where;
            fail(t.where, t.xml + " {" + t.uri.value + "} is declared twice: first at " +
                              first.file + ":" + QString::number(first.line));
        }
        seen.insert(key, i);
    }
}

// A second declaration names the first one, which must come before it under
// the same XML name and namespace, of the same kind, with the same item type or
// the same field lines.
void Binder::checkRedeclaration(const Type& t, int first) const {
    if (first < 0 || m_.pool[first].cls != t.redeclares)
        fail(t.where, t.xml + " {" + t.uri.value + "} redeclares " + t.redeclares +
                          ", which is not the declaration above of that XML name and namespace");
    const Type& f = m_.pool[first];
    auto lines = [](const Type& type) {
        QStringList parts{type.kind, type.itemRef.text()};
        for (const Field& field : type.fields)
            parts << field.name + " " + field.ref.text() + " " + field.flags.join(',') + " " +
                         field.item;
        return parts;
    };
    if (lines(f) != lines(t))
        fail(t.where, t.cls + " does not declare what " + f.cls + " declares");
}

// Class names of the shared types: the XML name, made unique in the unit. An
// element class (or a record without one) bears the bare name first, then an
// array or enumeration does; whichever finds it taken gets a number, and a
// type class with an element class always bears one. Deterministic: the order
// of the declarations decides within each of these.
void Binder::nameClasses() {
    QSet<QString> taken;
    for (int i : m_.members)
        if (m_.pool[i].named) {
            if (taken.contains(m_.pool[i].cls))
                fail(m_.pool[i].where, m_.pool[i].cls + " is declared twice");
            taken << m_.pool[i].cls;
        }
    for (const Interface& intf : m_.interfaces)
        taken << intf.name;
    auto numbered = [&](const QString& base) {
        for (int n = 2;; ++n) {
            const QString name = base + QString::number(n);
            if (!taken.contains(name)) {
                taken << name;
                return name;
            }
        }
    };
    auto tier = [&](const Type& t) {
        if (t.kind == "element" || (t.kind == "record" && !t.hasElement))
            return 0;
        return t.kind == "record" ? 2 : 1;
    };
    QList<int> displaced;
    for (int wanted : {0, 1})
        for (int i : m_.members) {
            Type& t = m_.pool[i];
            if (t.named || tier(t) != wanted)
                continue;
            if (taken.contains(t.xml)) {
                displaced << i;
            } else {
                t.cls = t.xml;
                taken << t.cls;
            }
        }
    for (int i : displaced)
        m_.pool[i].cls = numbered(m_.pool[i].xml);
    for (int i : m_.members)
        if (!m_.pool[i].named && tier(m_.pool[i]) == 2)
            m_.pool[i].cls = numbered(m_.pool[i].xml);
}

void Binder::bind() {
    checkUnique();
    if (!m_.steps.isEmpty()) {
        QList<int> sizes(m_.steps.size(), 0);
        for (int i : m_.members) {
            const Type& t = m_.pool[i];
            if (t.step < 0)
                fail(t.where, t.xml +
                                  " comes before the first step: in a unit with steps every "
                                  "type belongs to one");
            ++sizes[t.step];
        }
        for (int s = 0; s < m_.steps.size(); ++s)
            if (sizes[s] == 0)
                fail(m_.stepLines[s], "step " + m_.steps[s] + " registers no type");
    }
    if (m_.split && m_.steps.isEmpty())
        fail(Where{m_.files.first(), 1}, "split needs steps: each step is one source file");
    for (int i : m_.members) {
        const Type& t = m_.pool[i];
        if (m_.split && t.kind == "element" && m_.pool[t.item].step != t.step)
            fail(t.where, "with split, an element class comes in the step of its type class");
    }
    for (int i : m_.members) {
        Type& t = m_.pool[i];
        for (Field& f : t.fields)
            f.type = resolveInUnit(f.ref, t.uri.value, t.xml + "." + f.name, f.where);
        if (t.kind == "array")
            t.item = resolveInUnit(t.itemRef, t.uri.value, t.xml, t.where);
        if (t.kind == "enum" && t.members.isEmpty())
            fail(t.where, t.xml + " has no members");
    }
    // Item names of array fields in shared files: the item type's XML name.
    for (int i : m_.members) {
        Type& t = m_.pool[i];
        if (t.named)
            continue;
        for (Field& f : t.fields)
            if (f.type >= 0 && m_.pool[f.type].kind == "array" && f.item.isEmpty())
                f.item = m_.pool[f.type].item < 0 ? m_.pool[f.type].itemRef.name
                                                  : m_.pool[m_.pool[f.type].item].xml;
    }
    for (int i : m_.members)
        if (!m_.pool[i].generic.isEmpty())
            checkGeneric(m_.pool[i]);
    for (Interface& intf : m_.interfaces)
        for (Operation& op : intf.operations) {
            for (Param& p : op.params)
                p.type = resolveInUnit(p.ref, {}, intf.name + "." + op.name, p.where);
            if (op.hasResult())
                op.returnType = resolveInUnit(op.returns, {}, intf.name + "." + op.name, op.where);
        }
    nameClasses();
}

class Emitter {
  public:
    explicit Emitter(const Model& model) : m_(model), ns_(model.cppNamespace + "::" + model.unit) {}
    QString header() const;
    // The unit's source; with `split`, without the types, which go to one
    // source per step (stepSource).
    QString source() const;
    QString stepSource(int step) const;

  private:
    const Type& type(int index) const { return m_.pool[index]; }
    QString declRef(int type, const QString& builtin) const;
    QString kindOf(int type, const QString& builtin) const;
    QString qualified(int type) const { return "::" + ns_ + "::" + this->type(type).cls; }
    void accessors(QTextStream& out, const Type& record, bool declare) const;
    void fieldTable(QTextStream& out, const QString& name, const QList<Field>& fields) const;
    void members(QTextStream& out, const Type& enumeration) const;
    void registrations(QTextStream& out, QString& helpers) const;
    void typeRegistrations(QTextStream& out, int step) const;
    void typeTables(QTextStream& out, int step) const;
    void typeDefinitions(QTextStream& out, int step) const;
    void stepProcedure(QTextStream& out, int step) const;
    void chunked(QTextStream& out, QString& helpers, const QString& lines, const QString& name,
                 const QString& registry) const;
    void unitDecl(QTextStream& out) const;
    QString opDecl(const Interface& intf, const Operation& op, const char* suffix) const {
        return intf.name + "_" + op.name + suffix;
    }

    const Model& m_;
    QString ns_;
};

QString Emitter::declRef(int t, const QString& builtin) const {
    if (t < 0)
        return "&plat::soap::xsd::" + builtins[builtin];
    return "&" + type(t).cls + "_type";
}

QString Emitter::kindOf(int t, const QString& builtin) const {
    if (t < 0)
        return builtins[builtin];
    const QString& kind = type(t).kind;
    if (kind == "record" || kind == "element")
        return "Record";
    if (kind == "array")
        return "Array";
    if (kind == "bytes")
        return "ByteStream";
    if (kind == "text")
        return "String";
    return "Enumeration";
}

void Emitter::accessors(QTextStream& out, const Type& record, bool declare) const {
    for (int i = 0; i < record.fields.size(); ++i) {
        const Field& f = record.fields[i];
        // A field named like a keyword or like its own class gets a trailing
        // underscore on its getter.
        const QString n =
            cppKeywords.contains(f.name) || f.name == record.cls ? f.name + "_" : f.name;
        const QString owner = declare ? QString() : record.cls + "::";
        const QString in = declare ? "    " : "inline ";
        const QString base = "plat::soap::Record::";
        QString get, set, getBody, setBody;
        const QString idx = QString::number(i);
        const QString kind = kindOf(f.type, f.ref.name);
        if (kind == "String" || kind == "XmlDocument") {
            get = "QString";
            getBody = "return " + base + "text(" + idx + ");";
            set = "void|const QString& value";
            setBody = base + "setText(" + idx + ", value);";
        } else if (kind == "Int" || kind == "Long" || kind == "Short" || kind == "UnsignedByte") {
            const QString cpp = kind == "Int"     ? "qint32"
                                : kind == "Long"  ? "qint64"
                                : kind == "Short" ? "qint16"
                                                  : "quint8";
            get = cpp;
            getBody = "return " + cpp + "(" + base + "integer(" + idx + "));";
            set = "void|" + cpp + " value";
            setBody = base + "setInteger(" + idx + ", value);";
        } else if (kind == "Boolean" || kind == "Double" || kind == "AnyType") {
            get = kind == "Boolean" ? "bool" : kind == "Double" ? "double" : "QVariant";
            getBody = "return " + base +
                      QString(kind == "Boolean"  ? "boolean"
                              : kind == "Double" ? "real"
                                                 : "variant") +
                      "(" + idx + ");";
            set = "void|" + (kind == "AnyType" ? QString("const QVariant&") : get) + " value";
            setBody = base +
                      QString(kind == "Boolean"  ? "setBoolean"
                              : kind == "Double" ? "setReal"
                                                 : "setVariant") +
                      "(" + idx + ", value);";
        } else if (kind == "Enumeration") {
            get = "int";
            getBody = "return " + base + "ordinal(" + idx + ");";
            set = "void|int ordinal";
            setBody = base + "setOrdinal(" + idx + ", ordinal);";
        } else if (kind == "DateTime" || kind == "Decimal") {
            const QString cpp = "plat::soap::XS" + kind;
            get = "const " + cpp + "*";
            getBody =
                "return " + base + (kind == "DateTime" ? "dateTime" : "decimal") + "(" + idx + ");";
            set = "std::unique_ptr<" + cpp + ">|std::unique_ptr<" + cpp + "> value";
            setBody = "return " + base + "set" + kind + "(" + idx + ", std::move(value));";
        } else if (kind == "Record") {
            get = qualified(f.type) + "*";
            getBody =
                "return dynamic_cast<" + qualified(f.type) + "*>(" + base + "record(" + idx + "));";
            set = "std::unique_ptr<plat::soap::Record>|std::unique_ptr<" + qualified(f.type) +
                  "> value";
            setBody = "return " + base + "setRecord(" + idx + ", std::move(value));";
        } else if (kind == "ByteStream") {
            get = "QByteArray";
            getBody = "return " + base + "bytes(" + idx + ");";
            set = "void|const QByteArray& value";
            setBody = base + "setBytes(" + idx + ", value);";
        } else if (type(f.type).item >= 0 && type(type(f.type).item).kind == "record") {
            get = "const plat::soap::RecordArray&";
            getBody = "return " + base + "records(" + idx + ");";
            set = "plat::soap::RecordArray|plat::soap::RecordArray value";
            setBody = "return " + base + "setRecords(" + idx + ", std::move(value));";
        } else {
            get = "const QVariantList&";
            getBody = "return " + base + "values(" + idx + ");";
            set = "void|const QVariantList& value";
            setBody = base + "setValues(" + idx + ", value);";
        }
        const QStringList s = set.split('|');
        out << in << get << " " << owner << n << "() const"
            << (declare ? ";\n" : " { " + getBody + " }\n");
        out << in << s[0] << " " << owner << "set" << f.name << "(" << s[1] << ")"
            << (declare ? ";\n" : " { " + setBody + " }\n");
        if (f.flags.contains("optional"))
            out << in << "bool " << owner << f.name << "_Specified() const"
                << (declare ? ";\n" : " { return " + base + "isSpecified(" + idx + "); }\n");
    }
}

QString Emitter::header() const {
    QString text;
    QTextStream out(&text);
    out << "// Generated by soapgen from " << m_.unit << ".soap: do not edit.\n#pragma once\n\n"
        << "#include <QByteArray>\n#include <QString>\n#include <QVariant>\n#include <memory>\n\n"
        << "#include \"soap/Record.h\"\n#include \"soap/Types.h\"\n"
        << "#include \"wscontracts/UnitDecl.h\"\n\n"
        << "namespace " << ns_ << " {\n\n";
    for (int i : m_.members)
        out << "extern const plat::soap::TypeDecl " << type(i).cls << "_type;\n";
    for (const Interface& intf : m_.interfaces)
        out << "extern const plat::soap::InterfaceDecl " << intf.name << ";\n";
    out << "\n";
    for (int i : m_.members)
        if (type(i).kind == "record")
            out << "class " << type(i).cls << ";\n";
    for (int i : m_.members) {
        const Type& t = type(i);
        if (t.kind == "record") {
            out << "\n// " << t.xml << " {" << t.uri.value << "}\n"
                << "class " << t.cls << " : public plat::soap::Record {\npublic:\n"
                << "    " << t.cls << "() : plat::soap::Record(" << t.cls << "_type) {}\n";
            accessors(out, t, true);
            out << "\nprotected:\n    explicit " << t.cls
                << "(const plat::soap::TypeDecl& decl) : plat::soap::Record(decl) {}\n};\n";
        } else if (t.kind == "element") {
            const QString& base = type(t.item).cls;
            out << "\nclass " << t.cls << " : public " << base << " {\npublic:\n    " << t.cls
                << "() : " << base << "(" << t.cls << "_type) {}\n};\n";
        }
    }
    out << "\n";
    for (int i : m_.members)
        if (type(i).kind == "record")
            accessors(out, type(i), false);
    out << "\n// The unit's start-up step (guarded: a second call registers nothing) and shut-down "
           "step.\n"
        << "void startUp();\nvoid shutDown();\n"
        << "// The registrations of the start-up step, into the registries given.\n"
        << "void registerInto(plat::soap::InvokableRegistry& invokables, "
           "plat::soap::RemotableTypeRegistry& types);\n"
        << "// What the unit declares, in registration order.\n"
        << "extern const wscontracts::UnitDecl unit;\n\n}  // namespace " << ns_ << "\n";
    return text;
}

void Emitter::fieldTable(QTextStream& out, const QString& name, const QList<Field>& fields) const {
    if (fields.isEmpty())
        return;
    out << "const plat::soap::FieldDecl " << name << "[] = {\n";
    for (const Field& f : fields)
        out << "    {" << literal(f.name) << ", " << declRef(f.type, f.ref.name) << ", "
            << flagsCpp(f.flags, f.where) << ", "
            << (f.item.isEmpty() ? QString("nullptr") : literal(f.item)) << "},\n";
    out << "};\n";
}

// A member named after the platform's customer is filled in from the settings.
void Emitter::members(QTextStream& out, const Type& t) const {
    bool bound = false;
    for (const QString& m : t.members)
        bound = bound || m.contains(kCustomer);
    out << (bound ? "const char* " : "const char* const ") << t.cls << "_members[] = {";
    for (const QString& m : t.members)
        out << literal(m.contains(kCustomer) ? QString() : m) << ", ";
    out << "};\n";
    for (int i = 0; i < t.members.size(); ++i) {
        const QString& m = t.members[i];
        if (!m.contains(kCustomer))
            continue;
        const int at = int(m.indexOf(kCustomer));
        out << "wscontracts::CustomerMember " << t.cls << "_member" << i << "{&" << t.cls
            << "_members[" << i << "], " << literal(m.left(at)) << ", "
            << literal(m.mid(at + int(qstrlen(kCustomer)))) << "};\n";
    }
}

void Emitter::registrations(QTextStream& body, QString& helpers) const {
    QTextStream& out = body;
    out << "    const plat::soap::JournalUnit journalUnit(" << qstring(m_.unit) << ");\n"
        << "    const plat::soap::NamespaceRoles roles = plat::soap::namespaceRoles();\n";
    const QString empty = "QString()";
    for (const Interface& intf : m_.interfaces) {
        const Uri ns = parseUri(intf.attributes.value("ns"), m_.unitAliases, intf.where);
        out << "\n    invokables.RegisterInterface(" << intf.name << ", " << ns.cpp << ", "
            << qstring(intf.attributes.value("encoding", "utf-8")) << ", " << empty << ", " << empty
            << ");\n";
        if (intf.attributes.contains("action")) {
            const QString action = intf.attributes["action"];
            out << "    invokables.RegisterDefaultSOAPAction(" << intf.name << ", "
                << (action == "\"\"" ? empty : parseUri(action, m_.unitAliases, intf.where).cpp)
                << ");\n";
        }
        if (intf.attributes.value("style") == "document")
            out << "    invokables.RegisterInvokeOptions(" << intf.name
                << ", plat::soap::ioDocument);\n";
        QString operationLines;
        QTextStream ops(&operationLines);
        for (const Operation& op : intf.operations) {
            QTextStream& out = ops;
            if (op.attributes.contains("result") || op.attributes.contains("resultflags"))
                out << "    invokables.RegisterMethodInfo(" << intf.name << ", " << qstring(op.name)
                    << ", " << empty << ", " << qstring("[ReturnName=\"" + op.returnName() + "\"]")
                    << ", " << flagsCpp(op.attributes.value("resultflags").split(','), op.where)
                    << ");\n";
            auto paramInfo = [&](const QString& name, const QMap<QString, QString>& a,
                                 const Where& where) {
                QStringList options;
                if (a.contains("ns"))
                    options << qstring("[Namespace=\"") + " + " +
                                   parseUri(a["ns"], m_.unitAliases, where).cpp + " + " +
                                   qstring("\"]");
                if (a.contains("item"))
                    options << qstring("[ArrayItemName=\"" + a["item"] + "\"]");
                out << "    invokables.RegisterParamInfo(" << intf.name << ", " << qstring(op.name)
                    << ", " << qstring(name) << ", " << qstring(a.value("external")) << ", "
                    << (options.isEmpty() ? empty : options.join(" + ")) << ", "
                    << flagsCpp(a.value("flags").split(','), where) << ");\n";
            };
            for (const Param& p : op.params)
                if (p.registered())
                    paramInfo(p.name, p.attributes, p.where);
            if (op.result)
                paramInfo(op.returnName(), *op.result, op.where);
        }
        ops.flush();
        chunked(body, helpers, operationLines, "registerOperations_" + intf.name, "invokables");
    }
    out << "\n";
    if (m_.steps.isEmpty()) {
        QString typeLines;
        QTextStream types(&typeLines);
        typeRegistrations(types, -1);
        types.flush();
        chunked(body, helpers, typeLines, "registerTypes", "types");
        return;
    }
    for (const QString& step : m_.steps)
        out << "    registerStep_" << step << "(types, roles);\n";
}

// Registration lines, in functions of their own when there are many: one
// function of thousands of calls takes the compiler minutes to optimise.
void Emitter::chunked(QTextStream& out, QString& helpers, const QString& lines, const QString& name,
                      const QString& registry) const {
    constexpr int kChunk = 16;
    const QStringList list = lines.split('\n', Qt::SkipEmptyParts);
    if (list.size() <= kChunk) {
        out << lines;
        return;
    }
    const QString type =
        registry == "types" ? "plat::soap::RemotableTypeRegistry" : "plat::soap::InvokableRegistry";
    QTextStream h(&helpers);
    for (qsizetype from = 0, part = 1; from < list.size(); from += kChunk, ++part) {
        const QString function = name + "_" + QString::number(part);
        h << "\n[[gnu::noinline]] void " << function << "(" << type << "& " << registry
          << ", [[maybe_unused]] const plat::soap::NamespaceRoles& roles) {\n"
          << list.mid(from, kChunk).join('\n') << "\n}\n";
        out << "    " << function << "(" << registry << ", roles);\n";
    }
}

// The type registrations of one step (-1: of a unit without steps), in order.
void Emitter::typeRegistrations(QTextStream& out, int step) const {
    const QString empty = "QString()";
    for (int i : m_.members) {
        const Type& t = type(i);
        if (t.step != step)
            continue;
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

void Emitter::unitDecl(QTextStream& out) const {
    out << "\nnamespace {\n\n";
    if (!m_.interfaces.isEmpty()) {
        out << "const plat::soap::InterfaceDecl* const interfaceList[] = {";
        for (const Interface& intf : m_.interfaces)
            out << "&" << intf.name << ", ";
        out << "};\n";
    }
    if (!m_.members.isEmpty()) {
        out << "const plat::soap::TypeDecl* const typeList[] = {\n";
        for (int i : m_.members)
            out << "    &" << type(i).cls << "_type,\n";
        out << "};\nconst char* const declaredByList[] = {\n";
        for (int i : m_.members)
            out << "    " << literal(type(i).units.join(',')) << ",\n";
        out << "};\n";
    }
    const QString none = "{}";
    out << "\n}  // namespace\n\nconst wscontracts::UnitDecl unit{" << literal(m_.unit) << ", "
        << (m_.interfaces.isEmpty() ? none : "interfaceList") << ", "
        << (m_.members.isEmpty() ? none : "typeList") << ", "
        << (m_.members.isEmpty() ? none : "declaredByList") << ", &startUp, &shutDown};\n";
}

// The tables behind the types of one step (all of them: -2), in the
// anonymous namespace of the source that defines those types.
void Emitter::typeTables(QTextStream& out, int step) const {
    for (int i : m_.members) {
        const Type& t = type(i);
        if (step != -2 && t.step != step)
            continue;
        if (t.kind == "record")
            fieldTable(out, t.cls + "_fields", t.fields);
        if (t.kind == "enum")
            members(out, t);
        if (t.kind == "record" || t.kind == "element")
            out << "plat::soap::Record* create_" << t.cls << "() { return new " << t.cls << "; }\n";
    }
}

void Emitter::typeDefinitions(QTextStream& out, int step) const {
    for (int i : m_.members) {
        const Type& t = type(i);
        if (step != -2 && t.step != step)
            continue;
        out << "const plat::soap::TypeDecl " << t.cls
            << "_type{.kind = plat::soap::Kind::" << kindOf(i, {})
            << ", .name = " << literal(t.cls);
        if (t.kind == "record" && !t.fields.isEmpty())
            out << ", .fields = " << t.cls << "_fields";
        if (t.kind == "element") {
            if (!type(t.item).fields.isEmpty())
                out << ", .fields = " << type(t.item).cls << "_fields";
            out << ", .base = &" << type(t.item).cls << "_type";
        }
        if (t.kind == "enum")
            out << ", .members = " << t.cls << "_members";
        if (t.kind == "array")
            out << ", .item = " << declRef(t.item, t.itemRef.name);
        if (t.kind == "record" || t.kind == "element")
            out << ", .create = &create_" << t.cls;
        out << "};\n";
    }
}

void Emitter::stepProcedure(QTextStream& out, int s) const {
    QString typeLines, helpers, body;
    {
        QTextStream types(&typeLines);
        typeRegistrations(types, s);
    }
    {
        QTextStream calls(&body);
        chunked(calls, helpers, typeLines, "registerTypes_" + m_.steps[s], "types");
    }
    out << helpers << "\n// Type registrations, step " << s + 1 << " of " << m_.steps.size()
        << ".\n"
        << "void registerStep_" << m_.steps[s]
        << "(plat::soap::RemotableTypeRegistry& types, "
           "const plat::soap::NamespaceRoles& roles) {\n"
        << "    const plat::soap::JournalStep journalStep(" << qstring(m_.steps[s]) << ");\n"
        << body << "}\n";
}

QString Emitter::stepSource(int step) const {
    QString text;
    QTextStream out(&text);
    out << "// Generated by soapgen from " << m_.unit << ".soap: do not edit.\n"
        << "// The types of step " << m_.steps[step] << ".\n"
        << "#include \"" << m_.unit << ".h\"\n\n"
        << "#include \"soap/Journal.h\"\n#include \"soap/NamespaceRoles.h\"\n"
        << "#include \"soap/RemotableTypeRegistry.h\"\n#include \"wscontracts/Settings.h\"\n\n"
        << "namespace " << ns_ << " {\n\nnamespace {\n\n";
    typeTables(out, step);
    out << "\n}  // namespace\n\n";
    typeDefinitions(out, step);
    stepProcedure(out, step);
    out << "\n}  // namespace " << ns_ << "\n";
    return text;
}

QString Emitter::source() const {
    QString text;
    QTextStream out(&text);
    out << "// Generated by soapgen from " << m_.unit << ".soap: do not edit.\n"
        << "#include \"" << m_.unit << ".h\"\n\n"
        << "#include \"soap/InvokableRegistry.h\"\n#include \"soap/Journal.h\"\n"
        << "#include \"soap/NamespaceRoles.h\"\n#include \"soap/RemotableTypeRegistry.h\"\n"
        << "#include \"wscontracts/Settings.h\"\n#include \"wscontracts/UnitGuard.h\"\n\n"
        << "namespace " << ns_ << " {\n\n";
    if (m_.split) {
        out << "// The type registrations of each step, in the step's own source.\n";
        for (const QString& step : m_.steps)
            out << "void registerStep_" << step
                << "(plat::soap::RemotableTypeRegistry& types, "
                   "const plat::soap::NamespaceRoles& roles);\n";
        out << "\n";
    }
    out << "namespace {\n\nwscontracts::UnitGuard guard;\n\n";
    if (!m_.split)
        typeTables(out, -2);
    for (const Interface& intf : m_.interfaces) {
        for (const Operation& op : intf.operations) {
            // What is sent: the parameters that are not out only; what comes
            // back: the result, then the in-out and out parameters, each with a
            // presence flag that tells whether the answer carried it.
            QList<Field> params, output;
            if (op.hasResult())
                output << Field{op.returnName(), op.returns,   {"optional"}, {},
                                op.where,        op.returnType};
            for (const Param& p : op.params) {
                if (p.sent())
                    params << Field{p.name, p.ref, {}, {}, p.where, p.type};
                if (p.returned())
                    output << Field{p.name, p.ref, {"optional"}, {}, p.where, p.type};
            }
            fieldTable(out, opDecl(intf, op, "_params"), params);
            out << "const plat::soap::TypeDecl " << opDecl(intf, op, "_in")
                << "{.kind = plat::soap::Kind::Record, .name = " << literal(op.name)
                << (params.isEmpty() ? "" : ", .fields = " + opDecl(intf, op, "_params")) << "};\n";
            if (output.isEmpty())
                continue;
            fieldTable(out, opDecl(intf, op, "_result"), output);
            out << "const plat::soap::TypeDecl " << opDecl(intf, op, "_out")
                << "{.kind = plat::soap::Kind::Record, .name = " << literal(op.name + "Response")
                << ", .fields = " << opDecl(intf, op, "_result") << "};\n";
        }
        out << "const plat::soap::OperationDecl " << intf.name << "_operations[] = {\n";
        for (const Operation& op : intf.operations) {
            bool answers = op.hasResult();
            for (const Param& p : op.params)
                answers = answers || p.returned();
            out << "    {" << literal(op.name) << ", &" << opDecl(intf, op, "_in") << ", "
                << (answers ? "&" + opDecl(intf, op, "_out") : QString("nullptr"))
                << (answers && !op.hasResult() ? ", false" : "") << "},\n";
        }
        out << "};\n";
    }
    out << "\n}  // namespace\n\n";
    if (!m_.split)
        typeDefinitions(out, -2);
    for (const Interface& intf : m_.interfaces)
        out << "const plat::soap::InterfaceDecl " << intf.name << "{" << literal(intf.name) << ", "
            << literal(intf.guid) << ", " << intf.name << "_operations};\n";
    if (!m_.steps.isEmpty() && !m_.split) {
        out << "\nnamespace {\n";
        for (int s = 0; s < m_.steps.size(); ++s)
            stepProcedure(out, s);
        out << "\n}  // namespace\n";
    }
    QString helpers, body;
    {
        QTextStream calls(&body);
        registrations(calls, helpers);
    }
    if (!helpers.isEmpty())
        out << "\nnamespace {\n" << helpers << "\n}  // namespace\n";
    // A unit may declare no type of its own (only interfaces).
    out << "\nvoid registerInto(plat::soap::InvokableRegistry& invokables, "
           "[[maybe_unused]] plat::soap::RemotableTypeRegistry& types) {\n";
    if (m_.interfaces.isEmpty())
        out << "    (void)invokables;\n";
    out << body << "}\n\nvoid startUp() {\n    if (!guard.enter())\n        return;\n"
        << "    registerInto(plat::soap::invRegistry(), plat::soap::remTypeRegistry());\n}\n\n"
        << "void shutDown() { guard.leave(); }\n";
    unitDecl(out);
    out << "\n}  // namespace " << ns_ << "\n";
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

// The build's dependency file: the header depends on every file read.
QString depfile(const QString& header, const QStringList& files) {
    auto escaped = [](QString path) { return path.replace(" ", "\\ "); };
    QStringList deps;
    for (const QString& file : files)
        deps << escaped(file);
    return escaped(header) + ": " + deps.join(" \\\n  ") + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: soapgen <declaration file> <output folder>\n");
        return 2;
    }
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    Model model;
    try {
        model.files << path;
        Reader(model, path, false).read(readText(path, Where{path, 0}));
        if (model.unit != QFileInfo(path).completeBaseName())
            fail(Where{path, 1},
                 "the unit " + model.unit + " must be declared in a file of its name");
        for (int i = 0; i < model.pool.size(); ++i)
            if (model.pool[i].named) {
                model.members << i;
                model.inUnit << i;
            }
        // The unit's own lines keep their place among what it takes.
        std::sort(model.members.begin(), model.members.end());
        Binder(model).bind();
        const Emitter emitter(model);
        QDir().mkpath(args[2]);
        const QString header = QDir(args[2]).absoluteFilePath(model.unit + ".h");
        if (!writeIfChanged(header, emitter.header()) ||
            !writeIfChanged(args[2] + "/" + model.unit + ".cpp", emitter.source()) ||
            !writeIfChanged(args[2] + "/" + model.unit + ".d", depfile(header, model.files))) {
            std::fprintf(stderr, "soapgen: cannot write into %s\n", qPrintable(args[2]));
            return 1;
        }
        for (int s = 0; model.split && s < model.steps.size(); ++s)
            if (!writeIfChanged(args[2] + "/" + model.unit + "_" + model.steps[s] + ".cpp",
                                emitter.stepSource(s))) {
                std::fprintf(stderr, "soapgen: cannot write into %s\n", qPrintable(args[2]));
                return 1;
            }
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s:%d: error: %s\n", qPrintable(failure.where.file),
                     failure.where.line, qPrintable(failure.message));
        return 1;
    }
    return 0;
}
