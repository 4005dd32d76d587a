// The cattle farmer's screen, opened from the entity detail's "&Detalhe" or
// used unshown by the detail's save, and the hub's deletion of the role.
#include <QLineEdit>
#include <QTabBar>
#include <optional>

#include "core/Error.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Pecuarista.h"

using roles::TF_Entidade2_Pecuarista;
using rolestest::kGravar;
using testsupport::ScriptedDialogs;

namespace {

class PecuaristaTest : public rolestest::TelaPapelTest {
  protected:
    void pecuarista(int entidade, const std::function<void(TF_Entidade2_Pecuarista&)>& acao) {
        abre<TF_Entidade2_Pecuarista>(entidade, detalhe->rbPecuarista, "F_Entidade2_Pecuarista",
                                      acao);
    }
    // Leaves the screen without storing what is still in edit.
    static void saiSemGravar(TF_Entidade2_Pecuarista& t) {
        ScriptedDialogs dialogs;
        dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
    }
    static plat::Field& campo(TF_Entidade2_Pecuarista& t, const char* nome) {
        return t.Q_Pecuarista.fieldByName(QString::fromLatin1(nome));
    }
    // A save refused before the row is posted, with its box.
    static void recusada(TF_Entidade2_Pecuarista& t, const QString& mensagem,
                         const QString& titulo = {}) {
        ScriptedDialogs dialogs;
        dialogs.expect(mensagem, plat::mrOk, titulo);
        EXPECT_THROW(t.GravaPecuarista(), plat::SilentAbort);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(t.Q_Pecuarista.editing());
    }
    void farmerRow(int entidade, const char* documento) {
        sql("insert into talda_pec.pecuarista (id_entidade, cpf_cnpj, tipo_pessoa) values (" +
            std::to_string(entidade) + ", '" + documento + "', 'F')");
        sql("insert into talda_ven.relacionamento_entidade values (" + std::to_string(entidade) +
            ", " + std::to_string(entidade) + ", 15)");
    }
};

}  // namespace

TEST_F(PecuaristaTest, ANewFarmerRowTakesThePartysDocumentAndTheDefaults) {
    sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
        "tipo_entidade, rg_inscricao, ativa, cep, endereco, numero, bairro, cidade, uf) values "
        "(702, 7702, 'Estancia Oriental', 'UY-2141', 'E', 'ISENTO', 1, '14010-060', "
        "'Rua Álvares Cabral', '300', 'Centro', 'Ribeirão Preto', 'SP')");
    const struct {
        int entidade;
        const char* documento;
        const char* pessoa;
    } casos[] = {
        {701, "123.456.789-09", "F"}, {700, "11.222.333/0001-81", "J"}, {702, "UY-2141", "F"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entidade);
        pecuarista(c.entidade, [&](TF_Entidade2_Pecuarista& t) {
            EXPECT_EQ(t.Q_Pecuarista.state(), plat::DataSet::State::Insert);
            EXPECT_GT(campo(t, "ID_PECUARISTA").asInteger(), 0);
            EXPECT_EQ(campo(t, "CPF_CNPJ").asString(), c.documento);
            EXPECT_EQ(campo(t, "TIPO_PESSOA").asString(), c.pessoa);
            EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL").asString(), "R");
            EXPECT_EQ(campo(t, "ALIQUOTA_FUNRURAL").asFloat(), 0.0);
            EXPECT_EQ(campo(t, "PREVIDENCIA_CONTRIBUICAO").asString(), "1");
            EXPECT_EQ(campo(t, "DESTACA_FUNRURAL").asInteger(), 0);
            EXPECT_EQ(t.PageControl1->activePage(), t.tsDados);
            EXPECT_FALSE(t.gbLotes->isVisible());
            saiSemGravar(t);
        });
    }
    EXPECT_EQ(sql("select count(*) from talda_pec.pecuarista"), "0");
}

TEST_F(PecuaristaTest, TheRateIsKeptOnlyForFunruralItemisedOnThePayroll) {
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_FALSE(t.cxDBRGpFunrural->isEnabled());
        EXPECT_FALSE(t.edtAliquota->isEnabled());
        t.DBCheckBox1->click();
        EXPECT_EQ(campo(t, "DESTACA_FUNRURAL").asInteger(), 1);
        EXPECT_TRUE(t.cxDBRGpFunrural->isEnabled());
        EXPECT_FALSE(t.edtAliquota->isEnabled());  // still on sales revenue
        escolhe(t.cxDBRGpFunrural, 1);
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL").asString(), "F");
        EXPECT_TRUE(t.edtAliquota->isEnabled());
        campo(t, "ALIQUOTA_FUNRURAL").setAsFloat(2.3);
        t.DBCheckBox1->click();
        EXPECT_EQ(campo(t, "DESTACA_FUNRURAL").asInteger(), 0);
        EXPECT_EQ(campo(t, "ALIQUOTA_FUNRURAL").asFloat(), 0.0);
        EXPECT_EQ(campo(t, "INCIDENCIA_FUNRURAL").asString(), "R");
        EXPECT_FALSE(t.cxDBRGpFunrural->isEnabled());
        EXPECT_FALSE(t.edtAliquota->isEnabled());
        saiSemGravar(t);
    });
}

TEST_F(PecuaristaTest, ReservedBatchesMustBePositiveAndInOrder) {
    sql("update talda.config_talda set lotes_abate_manual_reservados = 1");
    const QString inicial = QStringLiteral("O campo Lote Inicial deve conter valor maior que Zero");
    const QString fim = QStringLiteral("O campo Lote Final deve conter valor maior que Zero");
    const struct {
        std::optional<int> de, ate;
        QString mensagem;
    } casos[] = {{0, 5, inicial},
                 {-1, 5, inicial},
                 {3, 0, fim},
                 {3, std::nullopt, fim},
                 {10, 9, QStringLiteral("O lote Inicial não pode ser menor que o Final!")},
                 {10, 10, QString()}};
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_TRUE(t.gbLotes->isVisible());
        for (const auto& c : casos) {
            SCOPED_TRACE(c.mensagem.toStdString());
            const auto poe = [&](const char* nome, std::optional<int> v) {
                campo(t, nome).setValue(v ? plat::Value(*v) : plat::Value());
            };
            poe("NR_LOTE_INICIAL", c.de);
            poe("NR_LOTE_FINAL", c.ate);
            if (c.mensagem.isEmpty())
                EXPECT_TRUE(t.GravaPecuarista());
            else
                recusada(t, c.mensagem);
        }
    });
    EXPECT_EQ(sql("select nr_lote_inicial || '-' || nr_lote_final from talda_pec.pecuarista "
                  "where id_entidade = 701"),
              "10-10");
    EXPECT_EQ(relacoes(701, 15), "1");
}

TEST_F(PecuaristaTest, AForeignFirmsDocumentEndsInItsCheckDigit) {
    sql("update talda.config_talda set codigo_pais_empresa = 600, "
        "valida_ruc_registro_exterior = 1");
    detalhe->Q_ConfigTalda.close();  // the hub reads its settings when made
    detalhe->Q_ConfigTalda.open();
    // 1234567 weighs 7x2 + 6x3 + ... + 1x8 = 112; 112 mod 11 = 2; digit 9.
    pecuarista(700, [&](TF_Entidade2_Pecuarista& t) {
        campo(t, "CPF_CNPJ").setAsString(QStringLiteral("12345670"));
        recusada(t, QStringLiteral("Dígito Verificador do RUC inválido!"));
        campo(t, "CPF_CNPJ").setAsString(QStringLiteral("12345679"));
        EXPECT_TRUE(t.GravaPecuarista());
        // An individual's document is not checked.
        t.Q_Pecuarista.edit();
        campo(t, "TIPO_PESSOA").setAsString(QStringLiteral("F"));
        campo(t, "CPF_CNPJ").setAsString(QStringLiteral("12345670"));
        EXPECT_TRUE(t.GravaPecuarista());
    });
    EXPECT_EQ(sql("select cpf_cnpj from talda_pec.pecuarista where id_entidade = 700"), "12345670");
}

TEST_F(PecuaristaTest, TheGenericCnpjIsRefusedForCounterNotes) {
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        EXPECT_EQ(t.edtCNPJ->editMask(), QStringLiteral("99.999.999/9999-99;1;_"));
        t.cbPossuiCNPJ->click();
        campo(t, "CNPJ").setAsString(QStringLiteral("99.999.999/9999-99"));
        recusada(t, QStringLiteral("CNPJ Inválido!"), QStringLiteral("Atenção"));
        campo(t, "CNPJ").setAsString(QStringLiteral("11.222.333/0001-81"));
        EXPECT_TRUE(t.GravaPecuarista());
    });
    EXPECT_EQ(sql("select cnpj || ' ' || possui_cnpj from talda_pec.pecuarista"),
              "11.222.333/0001-81 1");
}

TEST_F(PecuaristaTest, AChangedPartyDocumentReachesTheFarmerRowUnshown) {
    sql("update talda_ven.entidade set numero_rg = '12345' where id_entidade = 701");
    farmerRow(701, "123.456.789-09");
    detalhe->PreparaDetalhe(701, false);
    ASSERT_TRUE(detalhe->cbPecuarista->checked());
    if (!detalhe->qryEntidade.editing())
        detalhe->qryEntidade.edit();
    detalhe->qryEntidade.fieldByName(QStringLiteral("CPF_CNPJ"))
        .setAsString(QStringLiteral("529.982.247-25"));
    testsupport::ScriptedModalDriver driver;  // any window shown fails the test
    ASSERT_TRUE(detalhe->GravaEntidade());
    EXPECT_TRUE(driver.shown.empty());
    EXPECT_EQ(sql("select cpf_cnpj from talda_pec.pecuarista where id_entidade = 701"),
              "529.982.247-25");
    EXPECT_EQ(roles::F_Entidade2_Pecuarista, nullptr);
}

TEST_F(PecuaristaTest, TheFarmerRoleIsDeletedWithOrWithoutItsRow) {
    farmerRow(701, "123.456.789-09");
    sql("insert into talda_ven.relacionamento_entidade values (700, 700, 15)");
    for (int entidade : {700, 701})
        apagaPeloHub(entidade, detalhe->rbPecuarista, detalhe->cbPecuarista,
                     QStringLiteral("Deseja excluir os dados de pecuarista?"), 15);
    EXPECT_EQ(sql("select count(*) from talda_pec.pecuarista"), "0");
}

TEST_F(PecuaristaTest, AnInactivePartysFarmerIsOnlyShown) {
    sql("update talda_ven.entidade set ativa = 0");
    farmerRow(701, "123.456.789-09");
    pecuarista(701, [&](TF_Entidade2_Pecuarista& t) {
        for (QAbstractButton* b : t.findChildren<QAbstractButton*>()) {
            if (qobject_cast<QTabBar*>(b->parentWidget()) || !b->parentWidget()->isVisible())
                continue;
            EXPECT_EQ(b->isEnabled(), b == t.B_Sair) << b->objectName().toStdString();
        }
        for (QLineEdit* e : t.findChildren<QLineEdit*>())
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
        EXPECT_FALSE(t.cbPrevidencia->isEnabled());
        EXPECT_FALSE(t.Grava1->isEnabled());
        t.B_Sair->click();  // nothing to ask: nothing can change
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
}
