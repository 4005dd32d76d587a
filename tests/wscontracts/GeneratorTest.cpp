/*
 * Runs the soapgen program on small contract files and checks its exit code, its error output and
 * the text it writes. Each test passes file names and contents to generate(), which writes them
 * into a new folder, runs the program on one unit and reads the results back. The checks search
 * the generated C++ for exact fragments and for their order; nothing generated is compiled here,
 * so a change in the generator's layout or spacing can fail them. Most of the successful runs take
 * the same shared declarations, whose names clash on purpose.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ContractsLoaded.h"

namespace {

// Runs the generator on files written into a folder of their own.
struct Generated {
    int exitCode = -1;
    QString errors;
    QString header;
    QString source;
    QString depfile;
    // Absolute path of this run's folder: tests strip it from error messages and use it to read
    // outputs that have no member here.
    QString folder;
};

// The root folder is static, so it lasts until the program ends and the files of earlier runs stay
// readable. Each run gets a numbered subfolder, starting at 1, so no output of one run can be
// taken for that of another.
Generated generate(const QMap<QString, QString>& files, const QString& unit) {
    static QTemporaryDir root;
    static int runs = 0;
    Generated out;
    out.folder = root.filePath(QString::number(++runs));
    QDir().mkpath(out.folder + "/out");
    for (auto it = files.begin(); it != files.end(); ++it) {
        // Declared inside the loop so that its destructor flushes and closes the file before the
        // generator starts reading.
        QFile file(out.folder + '/' + it.key());
        file.open(QIODevice::WriteOnly);
        file.write(it.value().toUtf8());
    }
    QProcess soapgen;
    // The arguments are the unit's file and the output folder. The files a unit takes are not
    // passed: the generator finds them from the unit's own text.
    soapgen.start(QStringLiteral(COBRANCA_BINARY_DIR "/soapgen"),
                  {out.folder + '/' + unit + ".soap", out.folder + "/out"});
    // Waits for up to a minute; the exit code, the error output and the written files are read
    // only after this.
    soapgen.waitForFinished(60000);
    out.exitCode = soapgen.exitCode();
    out.errors = QString::fromUtf8(soapgen.readAllStandardError()).trimmed();
    // A file that was not written reads as an empty text, so a run that is meant to fail needs no
    // special handling and a missing output shows up as a failed search.
    auto read = [&](const QString& name) {
        QFile file(out.folder + "/out/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    out.header = read(unit + ".h");
    out.source = read(unit + ".cpp");
    out.depfile = read(unit + ".d");
    return out;
}

// Veiculo is a record in both urn:a and urn:b, and UnidadeMedida is an enumeration in urn:e but a
// record in urn:c. The units= marks split them: WSUm alone gets the Veiculo of urn:b and the
// record UnidadeMedida, WSDois alone gets SoDois. Solto has one field named like a C++ keyword and
// one named like the record itself. The tests below rely on these clashes, so a new declaration
// here can shift the numbers they expect.
const QString shared = QStringLiteral(R"(# two namespaces that reuse names
serves WSUm WSDois
alias A = "urn:a"
alias B = "urn:b"

enum UnidadeMedida @ "urn:e" : KG TON
record Veiculo @ A
  Placa string optional nillable
  Reboques ArrayOfVeiculo optional nillable
  Unidade UnidadeMedida@"urn:e" optional
record Veiculo @ B units=WSUm
  Placa string optional nillable
array ArrayOfVeiculo @ A of Veiculo
record UnidadeMedida @ "urn:c" units=WSUm
  Unidade UnidadeMedida@"urn:e" optional
record SoDois @ A units=WSDois
  Veiculo Veiculo optional nillable
record RetornoOfVeiculoKNLmLy_Pz @ "urn:sgt" generic=RetornoOf(Veiculo@A)
record Solto @ A element=no
  delete string optional
  Solto boolean optional
)");

QString unit(const QString& name, const QString& takes = QStringLiteral("takes comum.soapdecl")) {
    return "unit " + name + "\n" + takes + "\n";
}

}  // namespace

TEST(Generator, AUnitGetsItsOwnTypesNamedByItsRule) {
    // Veiculo shows the numbering: the element classes of urn:a and urn:b become Veiculo and
    // Veiculo2, then their type classes become Veiculo3 and Veiculo4. The record UnidadeMedida
    // takes the bare name, which leaves UnidadeMedida2 to the enumeration. In the expected lines
    // the last argument is the XML name, empty where the C++ name already equals it.
    const Generated um =
        generate({{"comum.soapdecl", shared}, {"WSUm.soap", unit("WSUm")}}, "WSUm");
    // Asserted, because the searches below would say nothing useful about a failed run; the
    // generator's own message is printed instead.
    ASSERT_EQ(um.exitCode, 0) << um.errors.toStdString();
    // Element classes take the bare names first, then arrays and enumerations;
    // type classes always bear a number.
    for (
        const char* registration : {
            R"(RegisterXSInfo(UnidadeMedida2_type, QStringLiteral("urn:e"), QStringLiteral("UnidadeMedida2"), QStringLiteral("UnidadeMedida"));)",
            R"(RegisterXSClass(Veiculo3_type, (QStringLiteral("urn:a")), QStringLiteral("Veiculo3"), QStringLiteral("Veiculo"));)",
            R"(RegisterExternalPropName(Veiculo3_type, QStringLiteral("Reboques"), QStringLiteral("[ArrayItemName=\"Veiculo\"]"));)",
            R"(RegisterXSClass(Veiculo_type, (QStringLiteral("urn:a")), QStringLiteral("Veiculo"), QString());)",
            R"(RegisterXSClass(Veiculo4_type, (QStringLiteral("urn:b")), QStringLiteral("Veiculo4"), QStringLiteral("Veiculo"));)",
            R"(RegisterXSClass(Veiculo2_type, (QStringLiteral("urn:b")), QStringLiteral("Veiculo2"), QStringLiteral("Veiculo"));)",
            R"(RegisterXSClass(UnidadeMedida_type, QStringLiteral("urn:c"), QStringLiteral("UnidadeMedida"), QString());)",
        })
        EXPECT_TRUE(um.source.contains(QLatin1String(registration))) << registration;
    EXPECT_FALSE(um.source.contains("SoDois")) << "declared by the other unit only";
    // The envelope's fields come from its family; the generic carries the record of urn:a.
    EXPECT_TRUE(um.source.contains(
        R"({"Objeto", &Veiculo3_type, plat::soap::Optional | plat::soap::Nillable, nullptr},)"));
    // Getters named like a keyword or like their class get an underscore.
    EXPECT_TRUE(um.header.contains("QString delete_() const;"));
    // In C++ a member function cannot bear the name of its class, which is kept for constructors.
    EXPECT_TRUE(um.header.contains("bool Solto_() const;"));
    // The dependency file must name the taken file as well as the unit, or a build that relies on
    // it would not run the generator again after a change to the shared declarations.
    EXPECT_TRUE(um.depfile.contains(um.folder + "/WSUm.soap"));
    EXPECT_TRUE(um.depfile.contains(um.folder + "/comum.soapdecl"));

    // The same declarations for the other unit: names are numbered within each unit, so the
    // enumeration that was UnidadeMedida2 above is plain UnidadeMedida here.
    const Generated dois =
        generate({{"comum.soapdecl", shared}, {"WSDois.soap", unit("WSDois")}}, "WSDois");
    ASSERT_EQ(dois.exitCode, 0) << dois.errors.toStdString();
    EXPECT_TRUE(dois.source.contains(
        R"(RegisterXSInfo(UnidadeMedida_type, QStringLiteral("urn:e"), QStringLiteral("UnidadeMedida"), QString());)"))
        << "no record of that name in this unit: the enumeration keeps its name";
    // SoDois clashes with nothing, yet its type class still bears a number.
    EXPECT_TRUE(dois.source.contains("SoDois2_type"));
    // The only declaration in urn:b is marked for WSUm, so not even its namespace may appear.
    EXPECT_FALSE(dois.source.contains("urn:b"));
}

// A unit with steps registers its types in procedures of their own, one per
// step, called in file order after the interfaces.
TEST(Generator, StepsRegisterTheirTypesInProceduresOfTheirOwn) {
    const Generated um = generate({{"comum.soapdecl", shared},
                                   {"WSUm.soap",
                                    "unit WSUm\ninterface IUm {G} ns=tns\n"
                                    "  operation Buscar\n"
                                    "step Enumeracoes\ntakes comum.soapdecl\n"
                                    "step Proprios\nrecord Meu @ \"urn:m\"\n"}},
                                  "WSUm");
    ASSERT_EQ(um.exitCode, 0) << um.errors.toStdString();
    // These three positions cut the source into the first step's procedure, the second step's, and
    // the registering function with what follows it.
    const qsizetype first = um.source.indexOf("void registerStep_Enumeracoes(");
    const qsizetype second = um.source.indexOf("void registerStep_Proprios(");
    const qsizetype body = um.source.indexOf("void registerInto(");
    // indexOf gives -1 for a missing text, and the slices below make sense only if all three are
    // found in this order, so these are assertions rather than expectations.
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    ASSERT_GT(body, second);
    EXPECT_TRUE(um.source.mid(first, second - first)
                    .contains(R"(JournalStep journalStep(QStringLiteral("Enumeracoes"));)"));
    // Each type must be registered in the slice of the step that declares it: Veiculo under
    // Enumeracoes, Meu under Proprios, and not the other way round.
    EXPECT_TRUE(um.source.mid(first, second - first).contains("RegisterXSClass(Veiculo3_type"));
    EXPECT_FALSE(um.source.mid(first, second - first).contains("Meu_type"));
    EXPECT_TRUE(um.source.mid(second, body - second).contains("RegisterXSClass(Meu_type"));
    // Searching from here on finds the calls of the step procedures, not their definitions further
    // up.
    const QString registerInto = um.source.mid(body);
    const qsizetype interface = registerInto.indexOf("invokables.RegisterInterface(IUm");
    const qsizetype one = registerInto.indexOf("registerStep_Enumeracoes(types, roles);");
    const qsizetype two = registerInto.indexOf("registerStep_Proprios(types, roles);");
    EXPECT_GE(interface, 0);
    EXPECT_GT(one, interface);
    EXPECT_GT(two, one);
    EXPECT_FALSE(registerInto.contains("types.Register")) << "no type outside its step";
}

// A split unit compiles each step from a source of its own: the step's tables,
// types and procedure there, the interfaces and the load in the unit's source.
// Long runs of registrations are cut into small functions, and a namespace
// may end in the platform customer's name, taken when the unit registers.
TEST(Generator, ASplitUnitWritesOneSourcePerStep) {
    // Twenty operations, Op0 to Op19, make a run long enough to be cut. Both %1 marks in the text
    // are replaced by the single arg call.
    QString operations;
    for (int i = 0; i < 20; ++i)
        operations += QStringLiteral(
                          "  operation Op%1 returns=Meu result=Op%1Result\n    param p Meu "
                          "ns=\"urn:m\" flags=nillable\n")
                          .arg(i);
    const Generated um =
        generate({{"comum.soapdecl", shared},
                  {"WSUm.soap", "unit WSUm\nsplit\ninterface IUm {G} ns=tns\n" + operations +
                                    "step Enumeracoes\ntakes comum.soapdecl\n"
                                    "step Proprios\nrecord Meu @ \"urn:m\"+\".\"+customer\n"
                                    "  Veiculo Veiculo@\"urn:a\" optional\n"}},
                 "WSUm");
    ASSERT_EQ(um.exitCode, 0) << um.errors.toStdString();
    // Reads the sources named after unit and step, which generate() does not collect.
    auto read = [&](const QString& name) {
        QFile file(um.folder + "/out/" + name);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString first = read("WSUm_Enumeracoes.cpp");
    const QString second = read("WSUm_Proprios.cpp");
    // The opening brace matters in these searches: it matches the definition of a type, while a
    // mere mention such as &Veiculo3_type does not have it.
    EXPECT_TRUE(first.contains("const plat::soap::TypeDecl Veiculo3_type{"));
    EXPECT_TRUE(first.contains("void registerStep_Enumeracoes("));
    EXPECT_FALSE(first.contains("Meu_type{"));
    EXPECT_TRUE(second.contains("const plat::soap::TypeDecl Meu_type{"));
    // A table in one step's source may point at a type defined in another's: Veiculo3_type is the
    // type class of urn:a, defined under Enumeracoes.
    EXPECT_TRUE(second.contains("{\"Veiculo\", &Veiculo3_type,"));
    // The two raw literals join into one search text. The namespace must come out as an expression
    // that calls customer(), not as a finished constant.
    EXPECT_TRUE(second.contains(R"(RegisterXSClass(Meu_type, QStringLiteral("urn:m") + )"
                                R"(QStringLiteral(".") + wscontracts::customer(), )"));
    EXPECT_FALSE(um.source.contains("_type{")) << "no type in the unit's own source";
    EXPECT_TRUE(um.source.contains("void registerStep_Proprios("));
    // The twenty operations must fill exactly three functions: the third is called and no fourth
    // exists. The noinline attribute keeps the compiler from folding them back into one large
    // function.
    EXPECT_TRUE(um.source.contains("[[gnu::noinline]] void registerOperations_IUm_1("));
    EXPECT_TRUE(um.source.contains("registerOperations_IUm_3(invokables, roles);"));
    EXPECT_FALSE(um.source.contains("registerOperations_IUm_4"));
    // Op19 is the last operation, so this shows that the cutting drops nothing at the end.
    EXPECT_TRUE(um.source.contains(R"(invokables.RegisterParamInfo(IUm, QStringLiteral("Op19"))"));
}

// Every mistake stops the build with the file and line it is on.
TEST(Generator, MistakesNameTheirFileAndLine) {
    const struct {
        const char* what;
        QString decl;
        QString unit;
        // Only the start of the message, without the run's folder. Rows that end in "first at " or
        // "cannot read " stop where a path would follow.
        QString error;
    } cases[] = {
        {"a unit that does not declare what its type uses",
         "serves WSUm WSDois\nrecord A @ \"urn:a\" units=WSUm\n  B B optional\nrecord B @ "
         "\"urn:a\" units=WSDois\n",
         unit("WSUm"), "comum.soapdecl:3: error: A.B uses B {urn:a}, which WSUm does not declare"},
        {"an unknown unit", "serves WSUm\nrecord A @ \"urn:a\" units=WSUn\n", unit("WSUm"),
         "comum.soapdecl:2: error: WSUn is not among the units this file serves"},
        {"a file that does not serve the unit", "serves WSDois\n", unit("WSUm"),
         "WSUm.soap:2: error: comum.soapdecl does not serve WSUm"},
        {"one XML type declared twice",
         "serves WSUm\nrecord A @ \"urn:a\"\n  X int optional\n\nrecord A @ \"urn:a\"\n",
         unit("WSUm"), "comum.soapdecl:5: error: A {urn:a} is declared twice: first at "},
        {"a name that needs its namespace",
         "serves WSUm\nrecord A @ \"urn:a\"\nrecord A @ \"urn:b\"\nrecord C @ \"urn:c\"\n  X A "
         "optional\n",
         unit("WSUm"),
         "comum.soapdecl:5: error: A is declared in several namespaces (urn:a, urn:b): write "
         "A@namespace"},
        {"an envelope misnamed",
         "serves WSUm\nrecord A @ \"urn:a\"\nrecord RetornoOfAxxx @ \"urn:s\" "
         "generic=RetornoOf(A)\n",
         unit("WSUm"),
         "comum.soapdecl:3: error: RetornoOfAxxx is named RetornoOfAxxx but its generic instance "
         "is named RetornoOfAKNLmLy_Pz"},
        {"an envelope with other fields",
         "serves WSUm\nrecord RetornoOfint @ \"urn:s\" generic=RetornoOf(int)\n  Objeto string "
         "optional\n",
         unit("WSUm"),
         "comum.soapdecl:2: error: RetornoOfint does not have the fields of its family"},
        {"an unknown type", "serves WSUm\nrecord A @ \"urn:a\"\n  X Nada optional\n", unit("WSUm"),
         "comum.soapdecl:3: error: unknown type Nada"},
        {"an unknown flag", "serves WSUm\nrecord A @ \"urn:a\"\n  X int opcional\n", unit("WSUm"),
         "comum.soapdecl:3: error: unknown flag 'opcional'"},
        {"a missing file", "", unit("WSUm", "takes nada.soapdecl"),
         "WSUm.soap:2: error: cannot read "},
        {"a type before the first step", "serves WSUm\nrecord A @ \"urn:a\"\n",
         "unit WSUm\ntakes comum.soapdecl\nstep Um\n",
         "comum.soapdecl:2: error: A comes before the first step"},
        {"a step without types", "serves WSUm\nrecord A @ \"urn:a\"\n",
         "unit WSUm\nstep Um\nstep Dois\ntakes comum.soapdecl\n",
         "WSUm.soap:2: error: step Um registers no type"},
        {"a split without steps", "serves WSUm\nrecord A @ \"urn:a\"\n",
         "unit WSUm\nsplit\ntakes comum.soapdecl\n", "WSUm.soap:1: error: split needs steps"},
        {"a second declaration that differs", "serves WSUm\n",
         "unit WSUm\narray L2=L @ \"urn:a\" of string\narray L @ \"urn:a\" of int "
         "redeclares=L2\n",
         "WSUm.soap:3: error: L does not declare what L2 declares"},
        {"a second declaration of nothing above", "serves WSUm\n",
         "unit WSUm\nrecord R @ \"urn:a\" redeclares=Q\n",
         "WSUm.soap:2: error: R {urn:a} redeclares Q, which is not the declaration above"},
        {"an unknown style", "serves WSUm\n", "unit WSUm\ninterface I {G} ns=tns style=literal\n",
         "WSUm.soap:2: error: expected style=document or style=rpc"},
        {"an unknown parameter mode", "serves WSUm\n",
         "unit WSUm\ninterface I {G} ns=tns\n  operation Op\n    param p int mode=var\n",
         "WSUm.soap:4: error: expected mode=in, mode=inout or mode=out"},
    };
    for (const auto& c : cases) {
        // Both files are written for every row, even where the unit takes another file or none.
        const Generated out = generate({{"comum.soapdecl", c.decl}, {"WSUm.soap", c.unit}}, "WSUm");
        // Expectations rather than assertions, so one failing row does not hide the rows after it.
        EXPECT_NE(out.exitCode, 0) << c.what;
        EXPECT_TRUE(out.errors.startsWith(out.folder + '/'))
            << c.what << ": " << out.errors.toStdString();
        // The extra 1 skips the slash between the folder and the file name.
        EXPECT_TRUE(out.errors.mid(out.folder.size() + 1).startsWith(c.error))
            << c.what << ": " << out.errors.toStdString();
    }
}

// A record or an array declared a second time under one XML name, a text type
// registered by its type information, and parameters that come back.
TEST(Generator, SecondDeclarationsTextTypesAndReturnedParameters) {
    // R2=R gives the C++ name first and the XML name second, so R2 and R are both registered under
    // the XML name R. Ler returns a value and has one parameter of each mode; Gravar declares no
    // return value, and its expected table entry ends in false.
    const Generated um =
        generate({{"WSUm.soap",
                   "unit WSUm\n"
                   "interface I {G} ns=\"urn:i\"\n"
                   "  operation Ler returns=Texto\n"
                   "    param a string\n    param b int mode=inout\n    param c int mode=out\n"
                   "  operation Gravar\n    param d int mode=out\n"
                   "text Texto @ \"urn:i\"\n"
                   "record R2=R @ \"urn:i\"\n  s xml ref\n"
                   "record R @ \"urn:i\" redeclares=R2\n  s xml ref\n"}},
                 "WSUm");
    ASSERT_EQ(um.exitCode, 0) << um.errors.toStdString();
    for (
        const char* line : {
            R"(types.RegisterXSInfo(Texto_type, QStringLiteral("urn:i"), QStringLiteral("Texto"), QString());)",
            R"(types.RegisterXSClass(R2_type, QStringLiteral("urn:i"), QStringLiteral("R2"), QStringLiteral("R"));)",
            R"(types.RegisterXSClass(R_type, QStringLiteral("urn:i"), QStringLiteral("R"), QString());)",
            R"(const plat::soap::TypeDecl Texto_type{.kind = plat::soap::Kind::String, .name = "Texto"};)",
            R"({"Ler", &I_Ler_in, &I_Ler_out},)",
            R"({"Gravar", &I_Gravar_in, &I_Gravar_out, false},)",
            R"({"return", &Texto_type, plat::soap::Optional, nullptr},)",
            R"({"b", &plat::soap::xsd::Int, plat::soap::Optional, nullptr},)",
            R"({"c", &plat::soap::xsd::Int, plat::soap::Optional, nullptr},)",
        })
        EXPECT_TRUE(um.source.contains(QLatin1String(line))) << line;
    // What is sent: a and b; c only comes back.
    const qsizetype params = um.source.indexOf("I_Ler_params[] = {");
    // The text between the two markers is the table of Ler's sent parameters. Counting its
    // built-in types gives 2, for a and b; if c were sent as well it would give 3.
    const qsizetype in = um.source.indexOf("I_Ler_in{");
    ASSERT_GT(in, params);
    EXPECT_EQ(um.source.mid(params, in - params).count("&plat::soap::xsd::"), 2);
    EXPECT_FALSE(um.source.contains("RegisterMethodInfo")) << "nothing registered per operation";
}
