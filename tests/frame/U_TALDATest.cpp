/*
 * Checks the helpers of U_TALDA against a real database: configuration, lookups, roles, sequences,
 * user messages, check box preferences, change detection and key lists, and also the switching of
 * marked SQL clauses. The fixture seeds its rows before each of its tests, and sql() arranges or
 * inspects tables without going through the helpers. The ClauseSwitch tests do without the
 * fixture, since they rewrite a query's text and count its parameters but never open it.
 */
#include <unistd.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/DateTime.h"
#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "frame/U_TALDA.h"
#include "support/FrameFixture.h"
#include "support/Scripted.h"

using plat::Value;
using namespace frame;

namespace {

// The seeded rows come in contrasting pairs: company 7 has a RAMO_ATIVIDADE and 8 a null one,
// category 1 is active and 2 is not, and the two slip rows differ in their flag. The tests name
// these keys directly, so changing a row moves their expectations.
class U_TALDATest : public testsupport::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, ramo_atividade) values "
            "(7, 'Agropecuária Boa Vista Ltda', 'AG'), (8, 'Outra', null)");
        sql("insert into talda_ven.categoria_pedido values (1, 'Venda', 1), (2, 'Brinde', 0)");
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, ativa) values "
            "(10, 100, 'Cliente', 1)");
        sql("insert into talda_fin.homologacao_boleto values (1, 5, '1.0', 1, 'k'), (2, 5, '1.0', "
            "0, 'k')");
        sql("update talda.config_talda set utiliza_webservice_cep = 1");
        sql("create sequence talda_fin.sq_teste start 41");
    }
};

}  // namespace

TEST_F(U_TALDATest, ConfigurationAndLookups) {
    EXPECT_EQ(ConfigValue("UTILIZA_WEBSERVICE_CEP").toInt(), 1);
    EXPECT_EQ(ConfigValue("codigo_pais_empresa").toInt(), 55);
    // An unknown name is a database error and not a null value, so a misspelled setting shows at
    // once.
    EXPECT_THROW(ConfigValue("NAO_EXISTE"), plat::DbError);

    // The arguments are table, result column, key column, extra condition and key value. A missing
    // row and a row shut out by the extra condition both come back null, so the caller cannot tell
    // them apart.
    EXPECT_EQ(LookupValue("TALDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 7).toString(),
              "Agropecuária Boa Vista Ltda");
    EXPECT_TRUE(
        LookupValue("TALDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", 99).isNull());
    EXPECT_TRUE(LookupValue("TALDA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA",
                            "RAMO_ATIVIDADE = 'XX'", 7)
                    .isNull());

    auto row =
        LookupRow("TALDA_FIS.EMPRESA", "CODIGO_EMPRESA, RAMO_ATIVIDADE", "CODIGO_EMPRESA", "", 8);
    ASSERT_TRUE(row);
    // The row comes back as named parameters. Names match in either letter case, and the null
    // RAMO_ATIVIDADE of company 8 reads as an empty text.
    EXPECT_EQ(row->byName("codigo_empresa").asString(), "8");
    EXPECT_EQ(row->byName("RAMO_ATIVIDADE").asString(), "");
    EXPECT_EQ(row->byName("codigo_empresa").kind(), plat::ParamKind::InputOutput);
    EXPECT_FALSE(LookupRow("TALDA_FIS.EMPRESA", "*", "CODIGO_EMPRESA", "", 99));

    EXPECT_EQ(CompanyName(7), "AGROPECUÁRIA BOA VISTA LTDA");
    // Zero and negative codes stand for all companies; an unknown positive code gives an empty
    // name.
    EXPECT_EQ(CompanyName(0), "<Todas>");
    EXPECT_EQ(CompanyName(-3), "<Todas>");
    EXPECT_EQ(CompanyName(99), "");
    EXPECT_EQ(RamoAtividadeEmpresa(7), "AG");
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    EXPECT_EQ(CurrentDbUser().toStdString(), qEnvironmentVariable("PGUSER").toStdString());
    EXPECT_GT(CodigoUsuarioAtual(), 0);
    EXPECT_FALSE(UsuarioPossuiRole("papel_que_nao_existe"));
    EXPECT_TRUE(CompanyLogo().isNull());
    // An empty separator and mask fall back to a hyphen and two digits; with the mask 000 the
    // number 12 becomes 012.
    EXPECT_EQ(FormataNumeroTituloReceber("NF123", "", "", 2, 7), "NF123-02");
    EXPECT_EQ(FormataNumeroTituloReceber("NF123", "/", "000", 12, 7), "NF123/012");
    EXPECT_EQ(
        ConsultaLiberacaoVencimentoPagar("T1", "ana", plat::makeDateTime(QDate(2025, 1, 10)), 3, 7),
        0);
}

TEST_F(U_TALDATest, ARoleIsTheSessionUsersByMembershipInAnyLetterCase) {
    // Roles belong to the whole PostgreSQL server and not to one database, so the process id keeps
    // simultaneous runs from colliding.
    const std::string sufixo = std::to_string(getpid());
    const std::string com = "cobranca_com_papel_" + sufixo, sem = "cobranca_sem_papel_" + sufixo;
    sql("create role " + com + " in role talda_user");
    sql("create role " + sem);
    // This changes the session user itself, which set role would leave as it was.
    sql("set session authorization " + com);
    EXPECT_TRUE(UsuarioPossuiRole("TALDA_USER"));
    EXPECT_TRUE(UsuarioPossuiRole("talda_user"));
    EXPECT_FALSE(UsuarioPossuiRole(QString::fromStdString(sem)));
    sql("reset session authorization");
    sql("set session authorization " + sem);
    EXPECT_FALSE(UsuarioPossuiRole("talda_user"));
    // Membership granted later counts at once.
    sql("reset session authorization");
    // The grant makes com a member of sem, not the reverse. The reset before it is needed because
    // neither new role has the right to grant.
    sql("grant " + sem + " to " + com);
    sql("set session authorization " + com);
    EXPECT_TRUE(UsuarioPossuiRole(QString::fromStdString(sem).toUpper()));
    // PostgreSQL refuses to drop the session user, so the identity goes back before the two drops.
    sql("reset session authorization");
    sql("drop role " + com);
    sql("drop role " + sem);
}

TEST_F(U_TALDATest, SequencesAndTheirFailureTexts) {
    // Surrounding blanks and letter case do not matter: both spellings advance the same sequence,
    // which starts at 41.
    EXPECT_EQ(NextSequenceValue("  talda_fin.sq_teste "), 41);
    EXPECT_EQ(NextSequenceValue("TALDA_FIN.SQ_TESTE"), 42);
    try {
        NextSequenceValue(" talda_fin.sq_nao_existe ");
        FAIL() << "no error";
    } catch (const plat::Error& e) {
        EXPECT_EQ(e.message(), "Sequence talda_fin.sq_nao_existe não existe!");
    }
    // A sequence the user may not use says so, rather than that it is missing.
    sql("do $$ begin if not exists (select from pg_roles where rolname = 'cobranca_sem_direito') "
        "then "
        "create role cobranca_sem_direito; end if; end $$");
    sql("create sequence talda.sq_restrita");
    sql("revoke all on sequence talda.sq_restrita from talda_user, public");
    // Schema access is granted so that the refusal comes from the sequence: a missing right on the
    // schema also reports 42501 and would hide the difference.
    sql("grant usage on schema talda to cobranca_sem_direito");
    sql("set role cobranca_sem_direito");
    try {
        NextSequenceValue("talda.sq_restrita");
        FAIL() << "no error";
    } catch (const plat::DbError& e) {
        EXPECT_EQ(e.sqlState(), "42501");
    }
    sql("reset role");
}

TEST_F(U_TALDATest, CategoryAndHomologationChecksTellTheUser) {
    testsupport::ScriptedDialogs dialogs;
    // The three messages belong, in order, to category 9, category 2 and the last slip call with
    // 4. The remaining calls must stay silent.
    dialogs.expect("Categoria não cadastrada!", plat::mrOk, "Atenção")
        .expect("Atenção! Esta categoria está desativada!", plat::mrOk, "Atenção")
        .expect(
            "ATENÇÃO: Não está homologada a impressão de boleto para a conta 001-Itaú, espécie de "
            "cobrança 00004  e "
            "não será possível a emissão do boleto, por favor, contacte o administrador do "
            "sistema!",
            plat::mrOk, ".:: Advertência ::.");
    // Code 0 passes without a message, although no such category is seeded.
    EXPECT_TRUE(CategoriaPedidoAtiva(0));
    EXPECT_TRUE(CategoriaPedidoAtiva(1));
    EXPECT_FALSE(CategoriaPedidoAtiva(9));
    EXPECT_FALSE(CategoriaPedidoAtiva(2));
    EXPECT_TRUE(BoletoHomologado("001-Itaú", true, 1, 5));
    EXPECT_FALSE(BoletoHomologado("001-Itaú", false, 3, 5));  // no row, no warning asked
    // A row whose flag is 0 still lets the slip through. What blocks it here is a missing row, and
    // the second argument decides whether the user is told.
    EXPECT_TRUE(BoletoHomologado("001-Itaú", true, 2, 5));    // still under homologation
    EXPECT_FALSE(BoletoHomologado("001-Itaú", true, 4, 5));   // no row
    EXPECT_EQ(dialogs.log[0].type, plat::MsgType::Warning);
    EXPECT_EQ(dialogs.log[1].type, plat::MsgType::Error);
}

TEST_F(U_TALDATest, CheckBoxPreferencesAreKeptPerUserAndKey) {
    QGroupBox group;
    auto* layout = new QVBoxLayout(&group);
    auto* inner = new QWidget(&group);
    layout->addWidget(inner);
    auto* a = new QCheckBox("A", &group);
    a->setObjectName("cbA");
    auto* b = new QCheckBox("B", inner);  // nested deeper
    b->setObjectName("cbB");
    a->setChecked(true);
    SaveCheckBoxPreferences("F_Teste", &group);
    a->setChecked(false);
    b->setChecked(true);
    // The second save replaces the first, so a single row holds the states of both boxes.
    SaveCheckBoxPreferences("F_Teste", &group);
    EXPECT_EQ(sql("select count(*) from talda.preferencia_usuario where form = 'F_Teste'"), "1");
    // Both boxes are set to the opposite of what was saved, so a load that did nothing or missed
    // the nested box would show.
    a->setChecked(true);
    b->setChecked(false);
    LoadCheckBoxPreferences("F_Teste", &group);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    // Nothing stored for a key: every box keeps its state.
    LoadCheckBoxPreferences("F_Outro", &group);
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
}

TEST_F(U_TALDATest, CheckBoxPreferencesNeverPassThroughTheSharedTemporaryFolder) {
    QGroupBox group;
    auto* a = new QCheckBox("A", &group);
    a->setObjectName("cbA");
    a->setChecked(true);
    SaveCheckBoxPreferences("F_Partilhado", &group);
    // Another user's link of the same name in the temporary folder every user shares.
    QTemporaryDir alheia;
    const QString alvo = alheia.filePath("dele.ini");
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[cbA]\r\nChecked=False\r\n");
    }
    const QString atalho = QDir::temp().filePath("F_Partilhado.INI");
    // QFile::link fails when the name is taken, so a link left by an interrupted run is removed
    // first.
    QFile::remove(atalho);
    ASSERT_TRUE(QFile::link(alvo, atalho));
    // With the box cleared, a load that did nothing and one that followed the link would both
    // leave it unchecked; the saved state alone checks it again.
    a->setChecked(false);
    LoadCheckBoxPreferences("F_Partilhado", &group);
    EXPECT_TRUE(a->isChecked());
    // The planted bytes must be unchanged, so the load has not written through the link either.
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[cbA]\r\nChecked=False\r\n"));
    QFile::remove(atalho);
}

TEST_F(U_TALDATest, DataSetModifiedOnlyWhenAValueReallyChanged) {
    plat::Query q;
    q.sql().setText(
        "select codigo_empresa, razao_social, ramo_atividade from talda_fis.empresa order by 1");
    // Neither a null pointer nor a closed dataset is an error; both count as unchanged.
    EXPECT_FALSE(IsDataSetModified(nullptr));
    EXPECT_FALSE(IsDataSetModified(&q));
    q.open();
    q.edit();
    // Assigning the value a field already has does not count, even in edit state: values are
    // compared, not assignments noted.
    q.fieldByName("razao_social").setAsString("Agropecuária Boa Vista Ltda");
    EXPECT_FALSE(IsDataSetModified(&q));
    q.fieldByName("razao_social").setAsString("Outra razão");
    EXPECT_TRUE(IsDataSetModified(&q));
    q.cancel();
    q.append();
    EXPECT_FALSE(IsDataSetModified(&q));
    q.fieldByName("ramo_atividade").setAsString("X");
    EXPECT_TRUE(IsDataSetModified(&q));
    auto opened = AbreConsulta("select 1 as um from dual");
    EXPECT_TRUE(opened->active());
    EXPECT_TRUE(PermissaoImpressao("F_Qualquer"));
}

TEST_F(U_TALDATest, AnEditorsRecordIsChangedOnlyByWhatItsSaveWouldWrite) {
    // A record editor's dataset: it writes RAZAO_SOCIAL and RAMO_ATIVIDADE;
    // DESCRICAO is worked out for display; the key comes with a new record.
    plat::Query q;
    q.sql().setText(
        "select codigo_empresa, razao_social, ramo_atividade, 'x' descricao from talda_fis.empresa "
        "order by 1");
    // These statements decide which fields count. DESCRICAO is a parameter of neither, so changing
    // it leaves the record unmodified.
    plat::UpdateSql u;
    u.insertSql().setText(
        "insert into talda_fis.empresa (codigo_empresa, razao_social, ramo_atividade) values "
        "(:CODIGO_EMPRESA, :RAZAO_SOCIAL, :RAMO_ATIVIDADE)");
    u.modifySql().setText(
        "update talda_fis.empresa set razao_social = :RAZAO_SOCIAL, ramo_atividade = "
        ":RAMO_ATIVIDADE where codigo_empresa = :OLD_CODIGO_EMPRESA");
    q.setCachedUpdates(true);
    q.setUpdateObject(&u);
    // Runs as part of append(). The values it sets become the starting point, so the new record is
    // not yet modified although two fields are filled.
    q.onNewRecord = [](plat::DataSet& ds) {
        ds.fieldByName("codigo_empresa").setAsInteger(99);
        ds.fieldByName("razao_social").setAsString("Nova");
    };
    q.open();
    q.edit();
    q.fieldByName("descricao").setAsString("outra coisa");
    EXPECT_FALSE(IsDataSetModified(&q));
    q.fieldByName("ramo_atividade").setAsString("ZZ");
    EXPECT_TRUE(IsDataSetModified(&q));
    q.cancel();
    q.append();
    EXPECT_FALSE(IsDataSetModified(&q));
    // The two checks answer different questions: IsDataSetModified looks at the record being
    // edited, updatesPending at posted changes waiting in the cache. They disagree until post().
    EXPECT_FALSE(q.updatesPending());
    q.fieldByName("ramo_atividade").setAsString("AG");
    EXPECT_TRUE(IsDataSetModified(&q));
    q.post();
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(U_TALDATest, ClauseSwitchIsReversibleAndDropsTheParametersItHides) {
    plat::Query q;
    const QString text =
        "select t.id from talda.a t where 1 = 1\n"
        "/*EMPRESA(I)*/ AND T.CODIGO_EMPRESA = :EMPRESA /*EMPRESA(F)*/\n"
        "/*PERIODO(I)*/ AND T.HORA = TO_CHAR(T.DATA, 'HH24:MI') AND T.DATA >= :INICIO "
        "/*PERIODO(F)*/\n"
        "union all\n"
        "select c.id from talda.b c where 1 = 1\n"
        "/*EMPRESA(I)*/ AND C.CODIGO_EMPRESA = :EMPRESA /*EMPRESA(F)*/";
    q.sql().setText(text);
    q.paramByName("EMPRESA").setAsInteger(7);
    // Switching off replaces the (I) and (F) markers by an opening and a closing (R) marker
    // without the inner comment signs, so the whole clause becomes one SQL comment. Its :EMPRESA
    // becomes ::EMPRESA, which the query does not count as a parameter.
    ToggleSqlHints(q, {"EMPRESA", "PERIODO"}, false);
    EXPECT_EQ(q.params().count(), 0);
    EXPECT_EQ(q.sql().text().count("/*EMPRESA(R) AND"), 2);
    // Colons inside quoted text are doubled as well, so switching on has to halve them again.
    EXPECT_TRUE(q.sql().text().contains("'HH24::MI'"));
    EXPECT_TRUE(q.sql().text().contains("::EMPRESA EMPRESA(R)*/"));
    const QString off = q.sql().text();
    ToggleSqlHints(q, {"EMPRESA", "PERIODO"}, false);  // already off
    EXPECT_EQ(q.sql().text(), off);
    // The order of the names is free, and a name without markers is passed over. The text must
    // come back character for character. EMPRESA counts as one parameter although two clauses use
    // it, and INICIO is the second.
    ToggleSqlHints(q, {"PERIODO", "EMPRESA", "NAO_EXISTE"}, true);
    EXPECT_EQ(q.sql().text(), text);
    EXPECT_EQ(q.params().count(), 2);

    // The search continues behind each match and does not look at the replacement again: in aaa
    // the first two letters become b and the last a stays. An empty search text changes nothing.
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "b"), "ba");
    EXPECT_EQ(SubstituiTexto("abc", "", "x"), "abc");
    SubstituiTextoSQL(q, "/*EMPRESA(I)*/", "/*EMP(I)*/");
    EXPECT_EQ(q.sql().text().count("/*EMP(I)*/"), 2);
}

TEST(ClauseSwitch, MarkersMatchWholeNamesOnly) {
    // One name ends with another: each switches alone, both ways.
    const QString text =
        "select 1 from dual where 1 = 1\n"
        "/*VENCIMENTO(I)*/ AND A = :VENC /*VENCIMENTO(F)*/\n"
        "/*PERIODO_VENCIMENTO(I)*/ AND B = :INI /*PERIODO_VENCIMENTO(F)*/\n"
        "/*DIAS_PERIODO(I)*/ AND C = :DIAS /*DIAS_PERIODO(F)*/\n"
        "/*PERIODO(I)*/ AND D = :FIM /*PERIODO(F)*/";
    plat::Query q;
    q.sql().setText(text);
    // A closing (R) marker has no comment sign in front of its name, so the one of
    // PERIODO_VENCIMENTO ends with exactly the text of VENCIMENTO's. A search that ignored the
    // characters before it would cut the wrong clause.
    ToggleSqlHints(q, {"PERIODO_VENCIMENTO", "VENCIMENTO", "DIAS_PERIODO", "PERIODO"}, false);
    EXPECT_EQ(q.params().count(), 0);
    ToggleSqlHints(q, {"VENCIMENTO", "PERIODO"}, true);
    const QString t = q.sql().text();
    EXPECT_TRUE(t.contains("/*VENCIMENTO(I)*/ AND A = :VENC /*VENCIMENTO(F)*/")) << t.toStdString();
    EXPECT_TRUE(t.contains("/*PERIODO_VENCIMENTO(R) AND B = ::INI PERIODO_VENCIMENTO(R)*/"));
    EXPECT_TRUE(t.contains("/*DIAS_PERIODO(R) AND C = ::DIAS DIAS_PERIODO(R)*/"));
    EXPECT_TRUE(t.contains("/*PERIODO(I)*/ AND D = :FIM /*PERIODO(F)*/"));
    // VENC and FIM are visible again, while INI and DIAS still have doubled colons.
    EXPECT_EQ(q.params().count(), 2);
    ToggleSqlHints(q, {"PERIODO_VENCIMENTO", "DIAS_PERIODO"}, true);
    EXPECT_EQ(q.sql().text(), text);
}

// A clause whose last character is a name character right before its end
// marker (":EMPRESA/*EMPRESA(F)*/") switches off and on again, for every name
// the module's statements use, one at a time and all in one text.
TEST(ClauseSwitch, AClauseEndingInANameCharacterSwitchesBothWays) {
    // Names may hold hyphens, digits and underscores, and EMPRESA is also a parameter's name.
    // Switched off, its clause ends in ::EMPRESAEMPRESA(R) with no gap, and the end marker must
    // still be found there.
    const char* const nomes[] = {
        "CRITERIO-00",        "CRITERIO-01",    "CRITERIO-02", "CRITERIO-03", "CRITERIO-04",
        "CRITERIO-05",        "CRITERIO-06",    "CRITERIO-07", "CRITERIO-08", "CRITERIO-09",
        "CRITERIO-10",        "CRITERIO-11",    "CRITERIO-12", "CRITERIO-13", "CRITERIO-14",
        "CRITERIO-15",        "CRITERIO-16",    "CRITERIO-17", "CRITERIO-18", "CRITERIO-19",
        "CRITERIO-20",        "CRITERIO-21",    "CRITERIO-A",  "CRITERIO-B",  "CRITERIO-C",
        "CRITERIO-D",         "CRITERIO-E",     "CRITERIO-F",  "CRITERIO-U",  "DIAS_VENCIMENTO",
        "PERIODO_VENCIMENTO", "REGUA_COBRANCA", "SELECIONADO", "EMPRESA",
    };
    // The clause's last characters: a letter, a digit, an underscore.
    const struct {
        const char* fim;
        // Parameters visible once the clause is on; T.COD_ has no colon and so adds none.
        int parametros;
    } finais[] = {{":EMPRESA", 1}, {":DIA1", 1}, {"T.COD_", 0}};
    QString todos = QStringLiteral("select 1 from dual where 1 = 1");
    QStringList todosNomes;
    for (const char* nome : nomes) {
        for (const auto& f : finais) {
            const QString clausula = QStringLiteral(" AND X = %1").arg(QLatin1String(f.fim));
            // The two-argument arg() fills both placeholders in one pass, so nothing in the name
            // can be taken for a placeholder.
            const QString text =
                QStringLiteral("select 1 from dual where 1 = 1 /*%1(I)*/%2/*%1(F)*/")
                    .arg(QLatin1String(nome), clausula);
            plat::Query q;
            q.sql().setText(text);
            ToggleSqlHints(q, {nome}, false);
            EXPECT_EQ(q.sql().text(),
                      QStringLiteral("select 1 from dual where 1 = 1 /*%1(R)%2%1(R)*/")
                          .arg(QLatin1String(nome), QString(clausula).replace(":", "::")));
            EXPECT_EQ(q.params().count(), 0) << nome << f.fim;
            // Catching the error here reports the name with its ending and lets the rest of the 34
            // names times 3 endings run.
            try {
                ToggleSqlHints(q, {nome}, true);
            } catch (const plat::Error& e) {
                ADD_FAILURE() << nome << f.fim << ": " << e.message().toStdString();
            }
            EXPECT_EQ(q.sql().text(), text) << nome << f.fim;
            EXPECT_EQ(q.params().count(), f.parametros) << nome << f.fim;
        }
        // The same names also stand together in one text, where a marker could be paired with
        // another name's clause.
        todos += QStringLiteral("\n/*%1(I)*/ AND X = :EMPRESA/*%1(F)*/").arg(QLatin1String(nome));
        todosNomes << QLatin1String(nome);
    }
    plat::Query q;
    q.sql().setText(todos);
    ToggleSqlHints(q, todosNomes, false);
    EXPECT_EQ(q.params().count(), 0);
    EXPECT_NO_THROW(ToggleSqlHints(q, todosNomes, true));
    EXPECT_EQ(q.sql().text(), todos);
}

TEST(ClauseSwitch, AMalformedPairIsRefusedNamingTheMarkerAndLeavesTheText) {
    const struct {
        const char* caso;
        const char* sql;
        // Picks the markers to look for: false expects the (I) and (F) pair, true the (R) pair.
        bool on;
        // The marker the message must quote: for a lone start or end it is that one, for a nested
        // pair the inner start.
        const char* marcador;
    } casos[] = {
        {"end before start", "x /*P(F)*/ y /*P(I)*/ :Z", false, "/*P(F)*/"},
        {"end before start, off", "x P(R)*/ y /*P(R) ::Z", true, "P(R)*/"},
        {"end without start", "/*P(I)*/ :A /*P(F)*/ x /*P(F)*/", false, "/*P(F)*/"},
        {"start without end", "x /*P(I)*/ y :Z", false, "/*P(I)*/"},
        {"start without end, off", "x /*P(R) y ::Z", true, "/*P(R)"},
        {"nested", "/*P(I)*/ a /*P(I)*/ :B /*P(F)*/ c /*P(F)*/", false, "/*P(I)*/"},
        {"nested, off", "/*P(R) a /*P(R) ::B P(R)*/ c P(R)*/", true, "/*P(R)"},
        {"nested in the other form", "/*P(I)*/ a /*P(R) ::B P(R)*/ c /*P(F)*/", false, "/*P(R)"},
        {"only a longer name's end", "/*DIAS_P(R) ::B DIAS_P(R)*/ /*P(R) ::A", true, "/*P(R)"},
    };
    for (const auto& c : casos) {
        plat::Query q;
        q.sql().setText(c.sql);
        try {
            // OUTRA has no markers in these texts and must not cause an error of its own; the
            // refusal has to come from P.
            ToggleSqlHints(q, {"OUTRA", "P"}, c.on);
            ADD_FAILURE() << c.caso << ": no error";
        } catch (const plat::Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(c.marcador)))
                << c.caso << ": " << e.message().toStdString();
        }
        // Nothing may be left half switched. In "end without start" the first pair is well formed,
        // yet it too stays as it was when the second end is refused.
        EXPECT_EQ(q.sql().text(), c.sql) << c.caso;
    }
}

TEST_F(U_TALDATest, KeyListsTakeNumbersDatesAndTextsTyped) {
    // This is 2 to the power of 53 plus 1; passed through a double it would come back as
    // 9007199254740992.
    AddToInList(10, Value(9007199254740993LL));  // beyond a double's exact integers
    AddToInList(10, Value(12.5));
    AddToInList(10, Value(plat::makeDateTime(QDate(2024, 12, 31))));
    AddToInList(10, Value("abc"));
    AddToInList(11, Value(1));
    // The list has columns for numbers, dates and texts; a truth value and a null fit none of them
    // and are refused.
    EXPECT_THROW(AddToInList(10, Value(true)), plat::Error);
    EXPECT_THROW(AddToInList(10, Value()), plat::Error);
    // coalesce takes the first filled column of each row. The sort is on the resulting text and
    // not on the value, which puts 12.5 before 31/12/2024 and that before the large number.
    EXPECT_EQ(
        sql("select string_agg(coalesce(numero::text, to_char(data, 'DD/MM/YYYY'), caracter), '|' "
            "order by coalesce(numero::text, to_char(data, 'DD/MM/YYYY'), caracter)) "
            "from talda.clausula_in where chave = 10"),
        "12.5|31/12/2024|9007199254740993|abc");
    ClearInList(10);
    // The remaining row is the one under key 11, so clearing one list leaves the others alone.
    EXPECT_EQ(sql("select count(*) from talda.clausula_in"), "1");
}
