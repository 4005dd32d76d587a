// The entity detail form: a party opened in one transaction, its identity
// checks, its contacts, the taxpayer registry's data and the role hub.
#include <libpq-fe.h>
#include <unistd.h>

#include <QComboBox>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include "ManagerEdocHttps.h"
#include "RegistryFixture.h"
#include "core/Error.h"
#include "db/Database.h"
#include "db/Query.h"
#include "frame/Rotinas.h"
#include "registry/CheckCPF_CGC.h"
#include "registry/U_CEP.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "registry/U_Login_Confirmacao.h"
#include "registry/U_SEFAZ.h"
#include "roles/U_Entidade2_Transportadora.h"
#include "support/DemoData.h"
#include "support/Scripted.h"

using registry::F_Entidade2_Detalhe;
using registry::TF_Entidade2_Detalhe;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

const QString kSemTipo =
    QStringLiteral("É necessario relacionar o novo registro a um Tipo de Entidade!");
const QString kCnpjValido = QStringLiteral("11.222.333/0001-81");

plat::Database& modulo() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// A role screen as the tests script it: a window of the role's name whose
// handler plays the user.
class TelaDePapel : public plat::Form {
  public:
    explicit TelaDePapel(const QString& nome) { setObjectName(nome); }
};

class EntidadeTest : public CepServiceTest {
  protected:
    void SetUp() override {
        CepServiceTest::SetUp();
        testsupport::exec(conn.get(), testsupport::sourceFile("db/demo/170_demo_cep.sql"));
        sql("insert into talda_fis.empresa (codigo_empresa, razao_social, cgc) "
            "values (1, 'Empresa Matriz', '11.222.333/0001-81')");
        sql("call pkg_talda.set_empresa(1)");
        sql("insert into talda_nfe.parametros values (1, '127.0.0.1', " +
            std::to_string(manager.port()) + ", 'GRUPO 1', 'usuario', 'segredo')");
        sql("insert into talda_ven.setup_entidade values (1, session_user)");
        sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, "
            "id_setup_entidade, id_tipo_entidade, permissao_cadastro) "
            "select id_tipo_entidade, 1, id_tipo_entidade, 1 from talda_ven.tipo_entidade");
        form = plat::Form::create<TF_Entidade2_Detalhe>();
        form->F_SEFAZ->ArquivoCa = manageredochttps::ManagerEdocHttps::caFile();
    }
    void TearDown() override {
        for (const char* c : {"TF_Entidade2_Fornecedor", "TF_Entidade2_Cliente"})
            registry::RegistraTelaEntidade(QString::fromLatin1(c), {});
        if (form)
            form->release();
        if (modulo().inTransaction())
            modulo().rollback();
        CepServiceTest::TearDown();
    }

    plat::Query& e() { return form->qryEntidade; }
    void poe(const char* campo, const plat::Value& v) {
        if (!e().editing())
            e().edit();
        e().fieldByName(QString::fromLatin1(campo)).setValue(v);
    }
    QString campo(const char* nome) {
        return e().fieldByName(QString::fromLatin1(nome)).asString();
    }

    // A new legal party with everything a save needs.
    void novaEmpresa(const QString& cnpj = kCnpjValido) {
        form->PreparaDetalhe(0, true);
        poe("CPF_CNPJ", cnpj);
        poe("NOME", QStringLiteral("Comércio D'Ávila Ltda"));
        poe("CEP", QStringLiteral("14010-060"));
        poe("ENDERECO", QStringLiteral("Rua Álvares Cabral"));
        poe("NUMERO", QStringLiteral("100"));
        poe("BAIRRO", QStringLiteral("Centro"));
        poe("CIDADE", QStringLiteral("Ribeirão Preto"));
        poe("UF", QStringLiteral("SP"));
        poe("RG_INSCRICAO", QStringLiteral("ISENTO"));
    }
    std::string outra(const std::string& text) {
        testsupport::Conn c = testDb->connect();
        return testsupport::exec(c.get(), text);
    }
    // The supplier's screen: writes its row and saves as role screens do.
    void registraFornecedor() {
        registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Fornecedor"), [] {
            return new TelaDePapel(QStringLiteral("F_Entidade2_Fornecedor"));
        });
    }
    static void gravaFornecedor() {
        plat::Query f;
        f.sql().setText(QStringLiteral(
            "select codigo_fornecedor, id_entidade, razao_social from talda_mat.fornecedor "
            "where id_entidade = :id"));
        plat::UpdateSql u;
        u.insertSql().setText(QStringLiteral(
            "insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
            "values (:codigo_fornecedor, :id_entidade, :razao_social)"));
        f.setCachedUpdates(true);
        f.setUpdateObject(&u);
        const plat::Value id =
            F_Entidade2_Detalhe->qryEntidade.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        f.paramByName(QStringLiteral("id")).setValue(id);
        f.open();
        f.append();
        f.fieldByName(QStringLiteral("codigo_fornecedor")).setValue(id);
        f.fieldByName(QStringLiteral("id_entidade")).setValue(id);
        f.fieldByName(QStringLiteral("razao_social")).setAsString(QStringLiteral("Fornecedor"));
        registry::GravaPapelEntidade(f, registry::teFornecedor);
    }

    manageredochttps::ManagerEdocHttps manager;
    TF_Entidade2_Detalhe* form = nullptr;
};

}  // namespace

TEST(DocumentoTest, PublicCpfAndCnpjVerdicts) {
    const struct {
        const char* documento;
        bool cpf;
        bool valido;
    } casos[] = {
        {"123.456.789-09", true, true},      {"12345678909", true, true},
        {"529.982.247-25", true, true},      {"529.982.247-24", true, false},
        {"111.111.111-11", true, true},  // equal digits pass the digits; the form refuses them
        {"123.456.789-0", true, false},      {"", true, false},
        {"11.222.333/0001-81", false, true}, {"11222333000181", false, true},
        {"11.444.777/0001-61", false, true}, {"11.444.777/0001-62", false, false},
        {"11.222.333/0001-8", false, false}, {"11.222.333/0001-811", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        if (c.cpf) {
            registry::TCheckCPF check;
            check.setCPF(QString::fromLatin1(c.documento));
            EXPECT_EQ(check.valido(), c.valido);
        } else {
            registry::TCheckCGC check;
            check.setCGC(QString::fromLatin1(c.documento));
            EXPECT_EQ(check.valido(), c.valido);
        }
    }
    EXPECT_EQ(frame::DigitoModulo11(QStringLiteral("123456789"), 11), 0);
    EXPECT_EQ(frame::DigitoModulo11(QStringLiteral("1234567890"), 11), 9);
}

TEST_F(EntidadeTest, TheDatabaseAgreesOnCnpjAndFormatsBothDocuments) {
    EXPECT_EQ(sql("select talda_mat.cnpj('11.222.333/0001-81')"), "S");
    EXPECT_EQ(sql("select talda_mat.cnpj('11.222.333/0001-82')"), "N");
    EXPECT_EQ(sql("select talda_mat.cnpj('1122233300018')"), "N");
    EXPECT_EQ(sql("select talda.formata_cnpj('11222333000181')"), "11.222.333/0001-81");
    EXPECT_EQ(sql("select talda.formata_cpf('12345678909')"), "123.456.789-09");
    EXPECT_EQ(sql("select talda.formata_cpf('123')"), "123");
}

TEST_F(EntidadeTest, ANewPartyOpensInOneTransactionWithItsDefaults) {
    const std::string proximo =
        sql("select case when is_called then last_value + 1 else last_value end from "
            "talda_ven.sq_entidade");
    ASSERT_FALSE(modulo().inTransaction());
    form->PreparaDetalhe(0, true);
    ASSERT_TRUE(modulo().inTransaction());
    EXPECT_EQ(e().state(), plat::DataSet::State::Insert);
    EXPECT_EQ(campo("ID_ENTIDADE").toStdString(), proximo);
    EXPECT_EQ(campo("CODIGO_ENTIDADE").toStdString(), proximo);
    EXPECT_EQ(campo("TIPO_ENTIDADE"), "J");
    EXPECT_EQ(campo("APROVACAO"), "S");
    EXPECT_EQ(campo("ATIVA"), "1");
    EXPECT_EQ(campo("DOCUMENTO_TEMPORARIO"), "0");
    for (plat::CheckBox* c : form->cbTipos)
        EXPECT_FALSE(c->checked()) << c->objectName().toStdString();
    for (plat::RadioButton* r : form->rbTipos)
        EXPECT_TRUE(r->isEnabled()) << r->objectName().toStdString();
    EXPECT_FALSE(form->bbEditTipoEntidade->isEnabled());
    EXPECT_FALSE(form->bbDelTipoEntidade->isEnabled());

    // Preparing again inside it keeps the same transaction.
    sql("insert into talda_fis.pais values (99, 999, 'MARCA')");
    form->PreparaDetalhe(0, true);
    EXPECT_TRUE(modulo().inTransaction());
    EXPECT_EQ(sql("select count(*) from talda_fis.pais where id_pais = 99"), "1");
    EXPECT_EQ(outra("select count(*) from talda_fis.pais where id_pais = 99"), "0");
}

TEST_F(EntidadeTest, RolesTheUserMayNotRegisterAndThoseOfAnInactivePartyAreDisabled) {
    sql("delete from talda_ven.item_setup_entidade");
    form->PreparaDetalhe(0, true);
    for (plat::RadioButton* r : form->rbTipos)
        EXPECT_FALSE(r->isEnabled()) << r->objectName().toStdString();
    modulo().rollback();

    sql("insert into talda_ven.item_setup_entidade (id_item_setup_entidade, id_setup_entidade, "
        "id_tipo_entidade, permissao_full) select id_tipo_entidade, 1, id_tipo_entidade, 1 "
        "from talda_ven.tipo_entidade");
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa) "
        "values (500, 500, 'Inativa', '11.222.333/0001-81', 0)");
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) "
        "values (500, 500, 'Inativa')");
    form->PreparaDetalhe(500, false);
    EXPECT_TRUE(form->cbFornecedor->checked());
    EXPECT_TRUE(form->rbFornecedor->isEnabled());
    EXPECT_FALSE(form->rbCliente->isEnabled());
    EXPECT_FALSE(form->rbTerceiro->isEnabled());
    form->rbFornecedor->setChecked(true);
    form->RadioTipoClick();
    EXPECT_TRUE(form->bbEditTipoEntidade->isEnabled());
    EXPECT_FALSE(form->bbDelTipoEntidade->isEnabled());  // inactive
}

TEST_F(EntidadeTest, ARoleScreenSavesInsideTheEditAndTheHubCommitsAndReopens) {
    registraFornecedor();
    novaEmpresa();
    form->rbFornecedor->setChecked(true);
    ScriptedModalDriver driver;
    bool dentro = false;
    driver.on(QStringLiteral("F_Entidade2_Fornecedor"), [&](plat::Form&) {
        dentro = modulo().inTransaction();
        gravaFornecedor();
    });
    ScriptedDialogs dialogs;
    form->bbEditTipoEntidadeClick();
    EXPECT_TRUE(dentro);
    EXPECT_TRUE(dialogs.log.empty());
    const std::string id = campo("ID_ENTIDADE").toStdString();
    EXPECT_EQ(outra("select nome from talda_ven.entidade where id_entidade = " + id),
              "Comércio D'Ávila Ltda");
    EXPECT_EQ(outra("select count(*) from talda_mat.fornecedor where id_entidade = " + id), "1");
    EXPECT_EQ(outra("select count(*) from talda_ven.relacionamento_entidade where id_entidade = " +
                    id + " and id_tipo_entidade = 13"),
              "1");
    EXPECT_TRUE(form->cbFornecedor->checked());
    // A new transaction holds what follows.
    EXPECT_TRUE(modulo().inTransaction());
    poe("FANTASIA", QStringLiteral("D'Ávila"));
    ASSERT_TRUE(form->GravaEntidade());
    EXPECT_EQ(sql("select fantasia from talda_ven.entidade where id_entidade = " + id), "D'Ávila");
    EXPECT_EQ(
        outra("select coalesce(fantasia, '-') from talda_ven.entidade where id_entidade = " + id),
        "-");
    // The identity follows into the supplier's row.
    EXPECT_EQ(
        sql("select nome_fantasia || cep from talda_mat.fornecedor where id_entidade = " + id),
        "D'Ávila14010-060");
}

TEST_F(EntidadeTest, ACancelledFirstRoleKeepsTheEditAndAPartyWithoutRoleCannotClose) {
    registraFornecedor();
    novaEmpresa();
    form->situacao = QStringLiteral("N");
    form->rbFornecedor->setChecked(true);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Fornecedor"), [](plat::Form&) {});
    form->bbEditTipoEntidadeClick();
    const std::string id = campo("ID_ENTIDADE").toStdString();
    EXPECT_TRUE(modulo().inTransaction());
    EXPECT_EQ(sql("select count(*) from talda_ven.entidade where id_entidade = " + id), "1");
    EXPECT_EQ(outra("select count(*) from talda_ven.entidade where id_entidade = " + id), "0");

    driver.on(QStringLiteral("F_Entidade2_Detalhe"), [&](plat::Form&) {
        ScriptedDialogs dialogs;
        dialogs.expect(kSemTipo);
        form->B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(form->modalResult(), plat::mrNone);
    });
    form->showModal();
    EXPECT_TRUE(modulo().inTransaction());
}

TEST_F(EntidadeTest, AFailingCommitRollsTheEditBackAndKeepsTheFormOpen) {
    sql("create function talda.recusa_fornecedor() returns trigger language plpgsql as "
        "$$ begin raise exception 'fornecedor recusado'; end $$");
    sql("create constraint trigger recusa after insert on talda_mat.fornecedor "
        "deferrable initially deferred for each row execute function talda.recusa_fornecedor()");
    registraFornecedor();
    novaEmpresa();
    form->rbFornecedor->setChecked(true);
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Fornecedor"), [](plat::Form&) { gravaFornecedor(); });
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Problemas ao confirmar as alterações no Banco.\rAs alterações "
                                  "foram descartadas."),
                   plat::mrOk, QStringLiteral(".:: Advertência ::."));
    EXPECT_THROW(form->bbEditTipoEntidadeClick(), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    const std::string id = campo("ID_ENTIDADE").toStdString();
    EXPECT_EQ(outra("select count(*) from talda_ven.entidade where id_entidade = " + id), "0");
    EXPECT_EQ(outra("select count(*) from talda_mat.fornecedor where id_entidade = " + id), "0");
    EXPECT_TRUE(modulo().inTransaction());
}

TEST_F(EntidadeTest, ARoleWithoutAScreenAnswersThatItIsNotAvailable) {
    // The carrier's screen taken away for the while.
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Transportadora"), {});
    novaEmpresa();
    form->rbTransportadora->setChecked(true);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Esta ação ainda não está disponível nesta versão."));
    EXPECT_THROW(form->bbEditTipoEntidadeClick(), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_FALSE(form->cbTransportadora->checked());
    EXPECT_EQ(sql("select count(*) from talda_ven.relacionamento_entidade"), "0");
    roles::RegistraTelaTransportadora();
}

TEST_F(EntidadeTest, DocumentVerdicts) {
    sql("update talda.config_talda set utiliza_controle_cnpj_temp = 0");
    novaEmpresa(QStringLiteral("12.345.678/0001-00"));
    {
        // The switch off: anything passes.
        sql("update talda.config_talda set validar_cnpj_cpf = 0");
        ScriptedDialogs dialogs;
        EXPECT_TRUE(form->ValidaCPFCNPJ());
        poe("CPF_CNPJ", plat::Value());
        EXPECT_TRUE(form->ValidaCPFCNPJ());
        sql("update talda.config_talda set validar_cnpj_cpf = 1");
    }
    {
        poe("CPF_CNPJ", QStringLiteral("12.345.678/0001-00"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CNPJ inválido! "));
        EXPECT_FALSE(form->ValidaCPFCNPJ());
        EXPECT_EQ(campo("DOCUMENTO_TEMPORARIO"), "0");
    }
    {
        // Temporary documents allowed: accepted as temporary.
        sql("update talda.config_talda set utiliza_controle_cnpj_temp = 1");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CNPJ inválido! "));
        EXPECT_TRUE(form->ValidaCPFCNPJ());
        EXPECT_EQ(campo("DOCUMENTO_TEMPORARIO"), "1");
        // Once temporary, it is not checked again.
        EXPECT_TRUE(form->ValidaCPFCNPJ());
        poe("DOCUMENTO_TEMPORARIO", 0);
    }
    {
        poe("TIPO_ENTIDADE", QStringLiteral("F"));
        poe("CPF_CNPJ", QStringLiteral("111.111.111-11"));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CPF inválido !"));
        EXPECT_FALSE(form->ValidaCPFCNPJ());
        EXPECT_EQ(campo("DOCUMENTO_TEMPORARIO"), "1");
        poe("DOCUMENTO_TEMPORARIO", 0);
        poe("CPF_CNPJ", QStringLiteral("123.456.789-09"));
        EXPECT_TRUE(form->ValidaCPFCNPJ());
    }
}

TEST_F(EntidadeTest, AMaskedDocumentIsTheSameAsItsUnmaskedCopy) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj) "
        "values (700, 7700, 'Já Cadastrada', '11222333000181')");
    novaEmpresa(kCnpjValido);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("A entidade \"Já Cadastrada\" (código 7700) já possui o CPF/CNPJ "
                                  "\"11.222.333/0001-81\"."),
                   plat::mrOk, QStringLiteral("Mensagem"));
    EXPECT_FALSE(form->VerificaCPFCNPJDuplicado());
    EXPECT_FALSE(dialogs.pending());
    poe("CPF_CNPJ", QStringLiteral("11.444.777/0001-61"));
    EXPECT_TRUE(form->VerificaCPFCNPJDuplicado());
}

TEST_F(EntidadeTest, BeforePostRefusals) {
    const struct {
        const char* caso;
        const char* campo;
        QString valor;
        QString mensagem;  // empty: the post goes through
    } casos[] = {
        {"three significant address characters", "ENDERECO", QStringLiteral("R. A B"),
         QStringLiteral("O campo endereço deve conter mais que três caracteres, diferentes de "
                        "pontos e espaços! ")},
        {"four pass", "ENDERECO", QStringLiteral("R. A BC"), QString()},
        {"a phone of seven characters", "FONE", QStringLiteral("1234567"),
         QStringLiteral("Campo Telefone, obrigatório ter no mínimo 8 dígitos!")},
        {"a phone of eight equal digits", "FONE", QStringLiteral("22222222"),
         QStringLiteral("Número de Telefone Inválido!")},
        {"a cell of eight equal digits", "CELULAR", QStringLiteral("99999999"),
         QStringLiteral("Número de Celular Inválido!")},
        {"no postcode", "CEP", QString(), QStringLiteral("O Campo CEP não pode ser nulo! ")},
        {"no district", "BAIRRO", QString(), QStringLiteral("O Campo Bairro não pode ser nulo! ")},
        {"a bad e-mail", "E_MAIL", QStringLiteral("a@@b"),
         QStringLiteral("Atenção! Este email é inválido! Por favor verifique!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        novaEmpresa();
        poe(c.campo, c.valor.isNull() ? plat::Value() : plat::Value(c.valor));
        ScriptedDialogs dialogs;
        if (!c.mensagem.isEmpty()) {
            dialogs.expect(c.mensagem);
            EXPECT_THROW(e().post(), plat::SilentAbort);
            EXPECT_TRUE(e().editing());
            EXPECT_EQ(campo(c.campo), c.valor);  // kept as typed
        } else {
            e().post();
            EXPECT_FALSE(e().editing());
        }
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(sql("select count(*) from talda_ven.entidade"), "0");
        modulo().rollback();
    }

    // A natural person needs his RG.
    novaEmpresa();
    poe("TIPO_ENTIDADE", QStringLiteral("F"));
    poe("CPF_CNPJ", QStringLiteral("123.456.789-09"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral(
        "Para Pessoa Física, é necessário preencher o campo RG! Por favor, verifique! "));
    EXPECT_THROW(e().post(), plat::SilentAbort);
    poe("NUMERO_RG", QStringLiteral("12.345.678-9"));
    e().post();
}

TEST_F(EntidadeTest, AForeignPartyGetsItsCodeExemptionAndBlankPostcode) {
    form->PreparaDetalhe(0, true);
    form->dbrgFormaJuridica->setItemIndex(2);
    form->dbrgFormaJuridicaClick();
    EXPECT_EQ(campo("TIPO_ENTIDADE"), "E");
    EXPECT_EQ(campo("CPF_CNPJ"), campo("CODIGO_ENTIDADE"));
    EXPECT_EQ(campo("RG_INSCRICAO"), "ISENTO");
    EXPECT_EQ(campo("CEP"), "00000-000");
    EXPECT_FALSE(form->edtCEP->isEnabled());
    EXPECT_EQ(form->lblDocumento->caption(), QStringLiteral("NºDocumento"));
}

TEST_F(EntidadeTest, EmailRows) {
    novaEmpresa();
    ScriptedDialogs dialogs;
    // Adding to an unsaved party saves the party first.
    form->B_AdicionaEmailClick();
    const std::string id = campo("ID_ENTIDADE").toStdString();
    EXPECT_EQ(sql("select count(*) from talda_ven.entidade where id_entidade = " + id), "1");
    plat::Query& m = form->Q_Email;
    EXPECT_EQ(m.fieldByName(QStringLiteral("TIPO_MAIL")).asString(), "FA");
    m.fieldByName(QStringLiteral("EMAIL")).setAsString(QStringLiteral("a@b.com;c@d.com"));
    dialogs.expect(QStringLiteral(
        "Atenção!\r\nSomente é possível adicionar um email por vez. Por favor, verifique!"));
    EXPECT_THROW(m.post(), plat::SilentAbort);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_TRUE(m.editing());
    m.fieldByName(QStringLiteral("TIPO_MAIL")).setAsString(QStringLiteral("CO"));
    m.post();
    EXPECT_EQ(sql("select tipo_mail || ' ' || email from talda_ven.entidade_email where "
                  "id_entidade = " +
                  id),
              "CO a@b.com;c@d.com");
    EXPECT_EQ(dialogs.log.size(), 1u);  // the refusal only
}

TEST_F(EntidadeTest, ContactGridsChooseTypesByDescriptionAndAddPhonesFromTheirLastLine) {
    novaEmpresa();
    ScriptedDialogs dialogs;
    form->B_AdicionaEmailClick();
    form->Q_TipoEmail.open();  // the show opens the types
    auto* emails = form->dbgEmail->model();
    EXPECT_EQ(emails->data(emails->index(0, 0)).toString().toStdString(),
              sql("select descricao from talda_ven.v_tipo_email where codigo = 'FA'"));

    // The phone grid's last line adds a phone to the party, saved first.
    auto* fones = form->dbgTelefones->model();
    ASSERT_EQ(fones->rowCount(), 1);
    EXPECT_EQ(fones->data(fones->index(0, 0)).toString(),
              QStringLiteral("Clique aqui para incluir um novo registro"));
    form->dbgTelefones->setCurrentIndex(fones->index(0, 0));
    plat::Query& t = form->Q_Telefones;
    ASSERT_EQ(t.state(), plat::DataSet::State::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID_ENTIDADE")).asString(), campo("ID_ENTIDADE"));
    EXPECT_EQ(fones->rowCount(), 2);

    const QModelIndex tipo = fones->index(0, 0);
    form->dbgTelefones->edit(tipo);
    auto* combo = form->dbgTelefones->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    QStringList oferecidos;
    for (int i = 0; i < combo->count(); ++i)
        oferecidos << combo->itemText(i);
    EXPECT_EQ(oferecidos, (QStringList{"Principal", "Comercial", "Residencial", "Celular", "Outros",
                                       "Recado", "Fax"}));
    combo->setCurrentIndex(3);
    emit form->dbgTelefones->itemDelegate()->commitData(combo);
    emit form->dbgTelefones->itemDelegate()->closeEditor(combo);
    t.fieldByName(QStringLiteral("DDD")).setAsInteger(11);
    t.fieldByName(QStringLiteral("NUMERO_TELEFONE")).setAsString(QStringLiteral("987654321"));
    t.post();
    EXPECT_EQ(sql("select tipo_telefone || ' ' || numero_telefone from "
                  "talda_ven.telefone_entidade where id_entidade = " +
                  campo("ID_ENTIDADE").toStdString()),
              "CE 987654321");
}

TEST_F(EntidadeTest, HistoricoShowsTheChangeLogWindow) {
    ScriptedModalDriver driver;
    bool visto = false;
    driver.on(QStringLiteral("F_Historico_Entidade"), [&](plat::Form& f) {
        visto = true;
        f.closeForm();
    });
    form->B_HistoricoClick();
    EXPECT_TRUE(visto);
}

TEST_F(EntidadeTest, AClientRegisteredAfterTheStartDateNeedsABillingEmail) {
    sql("update talda.config_talda set entidade_inicio_valida_email = date '2024-01-01'");
    for (const char* data : {"2023-12-31", "2024-01-01"}) {
        SCOPED_TRACE(data);
        novaEmpresa();
        poe("DATA_CADASTRO", QDate::fromString(QString::fromLatin1(data), Qt::ISODate));
        ASSERT_TRUE(form->GravaEntidade());
        const std::string id = campo("ID_ENTIDADE").toStdString();
        sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social) values (" +
            id + ", " + id + ", 'X')");
        ScriptedDialogs dialogs;
        if (std::string(data) >= "2024-01-01") {
            dialogs.expect(
                QStringLiteral("É necessário informar ao menos um Email do tipo "
                               "Faturamento na Aba Email para esta Entidade!"));
            EXPECT_THROW(form->VerificaEmailFaturamento(), plat::SilentAbort);
            sql("insert into talda_ven.entidade_email values "
                "(nextval('talda_ven.sq_entidade_email'), " +
                id + ", 'FA', 'fat@cliente.com')");
        }
        EXPECT_NO_THROW(form->VerificaEmailFaturamento());
        EXPECT_FALSE(dialogs.pending());
        modulo().rollback();
    }
}

TEST_F(EntidadeTest, PostcodeExitThroughTheService) {
    sql("update talda.config_talda set utiliza_webservice_cep = 1");
    novaEmpresa();
    {
        cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"), {}));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CEP não encontrado!"));
        EXPECT_THROW(form->edtCEPExit(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
    }
    {
        cepService.answer(500, "falhou", "text/plain");
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Falha na Comunicação!"));
        EXPECT_THROW(form->edtCEPExit(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
    }
    {
        cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"),
                                           {{"3543402", "14010060", "RUA NOVA", "SP",
                                             "RIBEIRAO PRETO", "CENTRO NOVO"}}));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("Atualizar o campos?\rEndereço: RUA NOVA\rBairro: CENTRO "
                                      "NOVO\rCidade: RIBEIRAO PRETO-SP"),
                       plat::mrNo);
        form->edtCEPExit();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(campo("ENDERECO"), QStringLiteral("Rua Álvares Cabral"));
        EXPECT_EQ(campo("CIDADE"), QStringLiteral("Ribeirão Preto"));
    }
    {
        // The save button tells why it saves nothing.
        cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"), {}));
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("CEP não encontrado!"));
        form->B_Grava->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(sql("select count(*) from talda_ven.entidade"), "0");
    }
}

namespace {

QString respostaSefaz(const QString& cSit, const QString& cep = {}) {
    return QStringLiteral(
               "<retConsCad versao=\"2.00\"><infCons><cStat>111</cStat><xMotivo>ok</xMotivo>"
               "<UF>SP</UF><infCad><IE>123456789012</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF>"
               "<cSit>") +
           cSit +
           QStringLiteral(
               "</cSit><xNome>NOME+SEFAZ</xNome><xFant>FANT</xFant><xRegApur>SIMPLES+NACIONAL"
               "</xRegApur><CNAE>4711302</CNAE><ender><xLgr>RUA+SEFAZ</xLgr><nro>9</nro>"
               "<xBairro>BAIRRO</xBairro><cMun>9999999</cMun><xMun>RIBEIRAO+PRETO</xMun>") +
           (cep.isEmpty() ? QString() : QStringLiteral("<CEP>") + cep + QStringLiteral("</CEP>")) +
           QStringLiteral("</ender></infCad></infCons></retConsCad>");
}

}  // namespace

TEST_F(EntidadeTest, AClientQueryRecordsAnOccurrenceAndBlocksOneInactiveAtTheAuthority) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (800, 800, "
        "'C')");
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, cgc) values "
        "(800, 800, 'C', '11222333000181')");
    for (const char* cSit : {"0", "1"}) {
        SCOPED_TRACE(cSit);
        manager.answer(200, respostaSefaz(QString::fromLatin1(cSit)).toUtf8());
        sql("delete from talda.cache_cadastro");
        sql("delete from talda_fin.ocorrencia_cliente");
        sql("delete from talda_fin.historico_bloqueio_cliente");
        form->ConsultarDadosSefaz(kCnpjValido, QStringLiteral("SP"), 1, 800, registry::Consulta);
        EXPECT_EQ(
            sql("select tipo_consulta || ' ' || tipo_ocorrencia || ' ' || historico || ' ' || "
                "nome_arquivo from talda_fin.ocorrencia_cliente"),
            "Z 0 Consulta Automática Sefaz " + kCnpjValido.toStdString() +
                QDate::currentDate().toString(QStringLiteral("ddMMyyyy")).toStdString() + ".xml");
        EXPECT_EQ(sql("select position('<cSit>' in arquivo) > 0 from talda_fin.ocorrencia_cliente"),
                  "t");
        EXPECT_EQ(
            sql("select count(*) from talda_fin.historico_bloqueio_cliente where tipo_motivo = "
                "7 and tipo = 'B' and motivo = 'NEGATIVADO - INATIVO NA SEFAZ'"),
            std::string(cSit) == "0" ? "1" : "0");
        EXPECT_TRUE(form->F_SEFAZ->XMLCadastro.CNPJ.isEmpty());
    }
}

TEST_F(EntidadeTest, ANewCompanyTakesTheRegistrysDataOnceAndAnUnknownPostcodeIsPointedOut) {
    manager.answer(200, respostaSefaz(QStringLiteral("1"), QStringLiteral("01310100")).toUtf8());
    cepService.answer(200, respostaCep(QStringLiteral("ConsultaCep"), {}));
    novaEmpresa();
    registry::TF_SEFAZ* sefaz = form->F_SEFAZ;
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_SEFAZ"), [&](plat::Form&) {
        sefaz->cbUF->setItemIndex(sefaz->cbUF->items().indexOf(QStringLiteral("SP")));
        sefaz->B_Prosseguir->click();
        sefaz->B_Confirmar->click();
    });
    ScriptedDialogs dialogs;
    dialogs.expect(
        QStringLiteral("A consulta de dados no WebService retornou um CEP inválido! "
                       "Será necessário corrigir essa informação."));
    form->edtCPF_CNPJExit();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(driver.shown.size(), 1u);
    EXPECT_EQ(campo("NOME"), "NOME SEFAZ");
    EXPECT_EQ(campo("RG_INSCRICAO"), "123456789012");
    EXPECT_EQ(campo("CEP"), sefaz->XMLCadastro.CEP);
    EXPECT_EQ(campo("SIMPLES_NACIONAL"), "1");
    EXPECT_TRUE(form->edtCPF_CNPJ->isReadOnly());
    EXPECT_FALSE(form->dbrgFormaJuridica->isEnabled());
    // The same document again, masked or not, asks nothing more.
    form->edtCPF_CNPJExit();
    poe("CPF_CNPJ", QStringLiteral("11222333000181"));
    form->edtCPF_CNPJExit();
    EXPECT_EQ(driver.shown.size(), 1u);
}

TEST_F(EntidadeTest, TheRefreshReplacesOnlyTheFieldsTheAuthorityFilled) {
    novaEmpresa();
    poe("FANTASIA", QStringLiteral("Minha Fantasia"));
    manager.answer(200, respostaSefaz(QStringLiteral("1")).toUtf8());
    // The same answer the refresh will get, from the day's cache.
    ASSERT_EQ(form->F_SEFAZ->ConsultaCNPJ(kCnpjValido, QStringLiteral("SP"), 1), 0);
    const registry::TXMLCadastro x = form->F_SEFAZ->XMLCadastro;
    ASSERT_EQ(x.Nome, "NOME SEFAZ");
    QString lista;
    const std::pair<const char*, QString> linhas[] = {
        {"Nome: ", x.Nome},     {"Fantasia: ", x.Fantasia},
        {"I.E.: ", x.IE},       {"Endereço: ", x.Endereco},
        {"Número: ", x.Numero}, {"Bairro: ", x.Bairro},
        {"Cidade: ", x.Cidade}, {"UF: ", x.UF},
        {"CEP: ", x.CEP}};
    for (const auto& [rotulo, valor] : linhas) {
        if (!valor.isEmpty())
            lista += QStringLiteral("\r") + QString::fromUtf8(rotulo) + valor;
    }
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Atualizar Dados?") + lista, plat::mrYes);
    form->ConsultarDadosSefaz(kCnpjValido, QStringLiteral("SP"), 1, 0, registry::ConsultaParcial);
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(campo("NOME"), "NOME SEFAZ");
    EXPECT_EQ(campo("FANTASIA"), "FANT");
    EXPECT_EQ(campo("CODIGO_CNAE"), "4711302");
    EXPECT_EQ(campo("SIMPLES_NACIONAL"), "1");
    // A field the answer left empty keeps its value.
    EXPECT_EQ(campo("CEP"), x.CEP.isEmpty() ? QStringLiteral("14010-060") : x.CEP);
    EXPECT_EQ(campo("UF"), x.UF.isEmpty() ? QStringLiteral("SP") : x.UF);
}

namespace {

// A login role of this run, with a password of this run.
struct LoginDeTeste {
    std::string usuario;
    QString senha;
    LoginDeTeste(PGconn* c, const std::string& u) : usuario(u) {
        for (int i = 0; i < 10; ++i)
            senha += QLatin1Char(
                "abcdefghijkLMNOPQRST0123456789"[QRandomGenerator::system()->bounded(30)]);
        senha += QStringLiteral("#X1");
        char* v =
            PQencryptPasswordConn(c, senha.toUtf8().constData(), usuario.c_str(), "scram-sha-256");
        testsupport::exec(c, "create role " + usuario + " login password '" + v + "'");
        PQfreemem(v);
    }
};

}  // namespace

TEST_F(EntidadeTest, ActivationFollowsTheRightsOfTheUserTypedInTheLogin) {
    const std::string sufixo = std::to_string(getpid());
    LoginDeTeste semDireito(conn.get(), "sem_" + sufixo);
    LoginDeTeste comDireito(conn.get(), "com_" + sufixo);
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, username, "
        "permite_desbloquear_entidade) values (1, 1, 'Sem', '" +
        semDireito.usuario + "', 0), (1, 2, 'Com', '" + comDireito.usuario +
        "', 1), (1, 3, 'Sessao', session_user, 1)");
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa) "
        "values (900, 900, 'Parada', '11.222.333/0001-81', 0)");
    form->PreparaDetalhe(900, false);
    form->B_Bloquear->setText(QStringLiteral("&Ativar"));
    for (const LoginDeTeste* l : {&semDireito, &comDireito}) {
        SCOPED_TRACE(l->usuario);
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Login_Confirmacao"), [&](plat::Form& f) {
            auto& login = static_cast<registry::TF_Login_Confirmacao&>(f);
            login.Usuario->setText(QString::fromStdString(l->usuario));
            login.Senha->setText(l->senha);
            login.B_OK->click();
        });
        ScriptedDialogs dialogs;
        dialogs.expect(l == &semDireito
                           ? QStringLiteral("Atenção! Usuário sem permissão para Ativar Entidade! "
                                            "Verifique! ")
                           : QStringLiteral("Entidade Ativada com Sucesso!"));
        form->B_BloquearClick();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(sql("select ativa from talda_ven.entidade where id_entidade = 900"),
                  l == &semDireito ? "0" : "1");
    }
    EXPECT_EQ(form->B_Bloquear->text(), QStringLiteral("&Inativar"));
    EXPECT_EQ(sql("select usuario_bloqueio_desbloqueio = session_user from talda_ven.entidade "
                  "where id_entidade = 900"),
              "t");
    modulo().rollback();
    for (const LoginDeTeste* l : {&semDireito, &comDireito})
        sql("drop role " + l->usuario);
}

TEST_F(EntidadeTest, RoleDeletionRules) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
        "regime_especial) values (950, 950, 'Fazenda', '11.222.333/0001-81', 1)");
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, origem) values "
        "(950, 950, 'Fazenda', 'P')");
    sql("insert into talda_ven.relacionamento_entidade values (1, 950, 15), (2, 950, 11)");
    sql("insert into talda_pec.pecuarista values (950, '11.222.333/0001-81')");
    form->PreparaDetalhe(950, false);
    EXPECT_TRUE(form->cbCliente->checked());
    EXPECT_TRUE(form->cbPecuarista->checked());
    form->rbCliente->setChecked(true);
    form->RadioTipoClick();
    EXPECT_TRUE(form->bbEditTipoEntidade->isEnabled());
    EXPECT_FALSE(form->bbDelTipoEntidade->isEnabled());

    form->rbPecuarista->setChecked(true);
    form->RadioTipoClick();
    ASSERT_TRUE(form->bbDelTipoEntidade->isEnabled());
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("Deseja excluir os dados de pecuarista?"), plat::mrYes,
                   QStringLiteral("Mensagem"));
    form->bbDelTipoEntidadeClick();
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(sql("select regime_especial from talda_ven.entidade where id_entidade = 950"), "0");
    EXPECT_EQ(sql("select count(*) from talda_pec.pecuarista"), "0");
    EXPECT_EQ(
        sql("select count(*) from talda_ven.relacionamento_entidade where id_tipo_entidade = 15"),
        "0");
    EXPECT_FALSE(form->cbPecuarista->checked());
    // Committed with the rest of the edit, not before.
    EXPECT_EQ(outra("select regime_especial from talda_ven.entidade where id_entidade = 950"), "1");
}

TEST_F(EntidadeTest, QuotesAndSqlInTextsAreStoredAsText) {
    novaEmpresa();
    poe("NOME", QStringLiteral("O'Brien & Filhos"));
    poe("OBSERVACAO", QStringLiteral("'; drop table x; --"));
    ASSERT_TRUE(form->GravaEntidade());
    EXPECT_EQ(sql("select nome || '|' || observacao from talda_ven.entidade"),
              "O'Brien & Filhos|'; drop table x; --");
}

TEST_F(EntidadeTest, TheSenderPasswordRoundTripsUntouched) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
        "cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, "
        "senha_email_remetente) values (960, 960, 'Remetente', 'J', '11.444.777/0001-61', "
        "'14010-060', 'Rua Álvares Cabral', '1', 'Centro', 'Ribeirão Preto', 'SP', 'ISENTO', "
        "'x#Segredo''1')");
    form->PreparaDetalhe(960, false);
    poe("FANTASIA", QStringLiteral("Nova"));
    ScriptedDialogs dialogs;
    ASSERT_TRUE(form->GravaEntidade());
    EXPECT_EQ(sql("select fantasia || '|' || senha_email_remetente from talda_ven.entidade "
                  "where id_entidade = 960"),
              "Nova|x#Segredo'1");
    EXPECT_TRUE(dialogs.log.empty());
}

TEST(MascaraTest, ConfigurationMasksBecomeTheEditsMasks) {
    QWidget pai;
    registry::TDBMaskEdit edit(QStringLiteral("edit"), &pai);
    const struct {
        const char* configuracao;
        const char* qt;
    } casos[] = {
        {"99.999.999/9999-99;1;_", "00.000.000/0000-00;_"},  // optional digits
        {"00000\\-000;1;_", "99999-999;_"},                  // required digits, escaped dash
        {">ll", ">aa;_"},
        {"", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.configuracao);
        edit.setEditMask(QString::fromLatin1(c.configuracao));
        EXPECT_EQ(edit.inputMask(), QString::fromLatin1(c.qt));
    }
}

TEST_F(EntidadeTest, AgentRightAndInitialCreditRequest) {
    {
        ScriptedDialogs dialogs;
        dialogs.expect(
            QStringLiteral("Usuário sem Permissão para efetuar manutenção dos Agentes de "
                           "Vendas! Verificar com o Administrador do Sistema as "
                           "permissões no cadastro de Funcionário!"),
            plat::mrOk, QStringLiteral("Atenção"));
        EXPECT_FALSE(form->Verifica_Permissao_Manutencao_Agente());
        EXPECT_FALSE(dialogs.pending());
    }
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, username, "
        "permite_incluir_agente) values (1, 5, 'Eu', session_user, 1)");
    EXPECT_TRUE(form->Verifica_Permissao_Manutencao_Agente());

    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (970, 970, "
        "'L')");
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, "
        "limite_credito_ajustado) values (970, 970, 'L', 1234.56)");
    plat::Query cliente;
    cliente.sql().setText(
        QStringLiteral("select codigo_cliente, limite_credito_ajustado from talda_fin.cliente "
                       "where codigo_cliente "
                       "= 970"));
    cliente.open();
    form->InsereLimiteCredito(cliente);
    EXPECT_EQ(sql("select valor_solicitado || ' ' || situacao || ' ' || motivo || ' ' || "
                  "(usuario = session_user) from talda_fin.limite_solicitacao"),
              "1234.56 P LIMITE DE CRÉDITO INICIAL true");
}

TEST_F(EntidadeTest, ASecondClientAtAnAddressInUseNeedsConfirmation) {
    sql("update talda.config_talda set validar_endereco_cliente = 1");
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (980, 980, "
        "'V')");
    sql("insert into talda_fin.cliente (id_entidade, codigo_cliente, razao_social, cep, endereco, "
        "numero) values (980, 980, 'Vizinho', '14010-060', 'Rua Álvares Cabral', '100')");
    bool abriuCliente = false;
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Cliente"), [&] {
        abriuCliente = true;
        return new TelaDePapel(QStringLiteral("F_Entidade2_Cliente"));
    });
    novaEmpresa();
    form->rbCliente->setChecked(true);
    ScriptedModalDriver driver;
    int linhas = 0;
    driver.on(QStringLiteral("F_Entidade2_Cliente_EnderecoR"), [&](plat::Form& f) {
        linhas = form->qryLocalizaEnderecoClientes.recordCount();
        testsupport::userClick(f.findChild<QWidget*>(QStringLiteral("B_Cancelar")));
    });
    form->bbEditTipoEntidadeClick();
    EXPECT_EQ(linhas, 1);
    EXPECT_FALSE(abriuCliente);
    EXPECT_FALSE(form->rbCliente->checked());
    EXPECT_FALSE(form->cadastraEnderecoCliente);
}

TEST_F(EntidadeTest, EmployeeAndThirdPartyExcludeEachOtherUnlessDismissed) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
        "cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, numero_rg) values "
        "(990, 990, 'Pessoa', 'F', '123.456.789-09', '14010-060', 'Rua Álvares Cabral', '1', "
        "'Centro', 'Ribeirão Preto', 'SP', 'ISENTO', '1234')");
    sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, "
        "tipo, situacao) values (1, 9, 990, 'Pessoa', 'TR', 'A')");
    form->PreparaDetalhe(990, false);
    ASSERT_TRUE(form->cbTerceiro->checked());
    form->rbFuncionario->setChecked(true);
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("A Entidade 990 já está cadastrada como \"Terceiro\"!"));
        form->bbEditTipoEntidadeClick();
        EXPECT_FALSE(dialogs.pending());
    }
    // Once the third party is dismissed, the employee screen opens.
    sql("update talda_rh.funcionario set situacao = 'D' where id_entidade = 990");
    form->PreparaDetalhe(990, false);
    form->rbFuncionario->setChecked(true);
    bool abriu = false;
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Funcionario"), [&] {
        abriu = true;
        return new TelaDePapel(QStringLiteral("F_Entidade2_Funcionario"));
    });
    ScriptedModalDriver driver;
    driver.on(QStringLiteral("F_Entidade2_Funcionario"), [](plat::Form&) {});
    form->bbEditTipoEntidadeClick();
    registry::RegistraTelaEntidade(QStringLiteral("TF_Entidade2_Funcionario"), {});
    EXPECT_TRUE(abriu);
}

// With payroll the hub shows the per-company chooser instead of the employee
// screen, but only when the chooser would list a company.
TEST_F(EntidadeTest, TheEmployeeRoleOpensThePerCompanyChooserOnlyWithPayrollAndACompanyToList) {
    struct Caso {
        int folha;
        int empresa;  // of the party's employee row; 0: none
        const char* abre;
    };
    const Caso casos[] = {{1, 1, "F_Entidade2_Detalhe_Funcionario_Empresa"},
                          {0, 1, "F_Entidade2_Funcionario"},
                          {1, 0, "F_Entidade2_Funcionario"},
                          {1, 77, "F_Entidade2_Funcionario"}};  // no such company
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
        "cpf_cnpj, cep, endereco, numero, bairro, cidade, uf, rg_inscricao, numero_rg) values "
        "(996, 996, 'Pessoa', 'F', '123.456.789-09', '14010-060', 'Rua Álvares Cabral', '1', "
        "'Centro', 'Ribeirão Preto', 'SP', 'ISENTO', '1234')");
    for (const char* c : {"TF_Entidade2_Funcionario", "TF_Entidade2_Detalhe_Funcionario_Empresa"}) {
        const QString classe = QString::fromLatin1(c);
        registry::RegistraTelaEntidade(
            classe, [classe] { return new TelaDePapel(QStringLiteral("F") + classe.mid(2)); });
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.abre);
        sql("update talda.config_talda set utiliza_folha_pagamento = " + std::to_string(c.folha));
        sql("delete from talda_rh.funcionario where id_entidade = 996");
        if (c.empresa) {
            sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, "
                "id_entidade, nome, tipo) values (" +
                std::to_string(c.empresa) + ", 9961, 996, 'Pessoa', 'PR')");
        }
        form->PreparaDetalhe(996, false);
        form->rbFuncionario->setChecked(true);
        ScriptedModalDriver driver;
        driver.on(QString::fromLatin1(c.abre), [](plat::Form&) {});
        form->bbEditTipoEntidadeClick();
        EXPECT_EQ(driver.shown.size(), 1u);
    }
    for (const char* c : {"TF_Entidade2_Funcionario", "TF_Entidade2_Detalhe_Funcionario_Empresa"})
        registry::RegistraTelaEntidade(QString::fromLatin1(c), {});
}

// A person employed twice holds a row per employment: deleting the role
// from the hub removes every undismissed row of its type at once and leaves
// the dismissed ones and the other type's rows.
TEST_F(EntidadeTest, DeletingAnEmployeeOrThirdPartyRoleRemovesEveryUndismissedEmployment) {
    struct Caso {
        const char* tipo;
        const char* outro;
        plat::RadioButton* TF_Entidade2_Detalhe::*radio;
        const char* pergunta;
    };
    const Caso casos[] = {
        {"PR", "TR", &TF_Entidade2_Detalhe::rbFuncionario,
         "Deseja excluir os dados de funcionario?"},
        {"TR", "PR", &TF_Entidade2_Detalhe::rbTerceiro, "Deseja excluir os dados de Terceiro?"}};
    sql("insert into talda_fis.empresa (codigo_empresa, razao_social) values (2, 'Filial')");
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, "
        "cpf_cnpj) values (995, 995, 'Pessoa', 'F', '123.456.789-09')");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        const std::string tipo = c.tipo, outro = c.outro;
        sql("delete from talda_rh.funcionario where id_entidade = 995");
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, "
            "nome, tipo, situacao, data_demissao) values "
            "(1, 9951, 995, 'Pessoa', '" +
            tipo +
            "', 'A', null), "
            "(2, 9952, 995, 'Pessoa', '" +
            tipo +
            "', 'A', null), "
            "(1, 9953, 995, 'Pessoa', '" +
            tipo +
            "', 'D', date '2020-01-31'), "
            "(2, 9954, 995, 'Pessoa', '" +
            outro + "', 'D', date '2021-01-31')");
        form->PreparaDetalhe(995, false);
        (form->*c.radio)->setChecked(true);
        form->RadioTipoClick();
        ASSERT_TRUE(form->bbDelTipoEntidade->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.expect(QString::fromUtf8(c.pergunta), plat::mrYes, QStringLiteral("Mensagem"));
        form->bbDelTipoEntidadeClick();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(sql("select string_agg(codigo_funcionario::text, ',' order by "
                      "codigo_funcionario) from talda_rh.funcionario where id_entidade = 995"),
                  "9953,9954");
    }
}

TEST_F(EntidadeTest, APartyOpenedForTheVehicleDriverNeverOffersDeletion) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome) values (995, 995, "
        "'M')");
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values "
        "(995, 995, 'M')");
    form->PreparaDetalhe(995, false);
    form->rbFornecedor->setChecked(true);
    form->RadioTipoClick();
    EXPECT_TRUE(form->bbDelTipoEntidade->isEnabled());
    form->ativandoDaTelaVeiculos = true;
    form->RadioTipoClick();
    EXPECT_FALSE(form->bbDelTipoEntidade->isEnabled());
}
