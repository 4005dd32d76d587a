// The carrier's insurance policies, kept by staff allowed to change them,
// and its debt-clearance certificates.
#include <gtest/gtest.h>

#include "registry/U_Historico_Entidade.h"
#include "roles/TransportadoraFixture.h"
#include "roles/U_Entidade2_Transportadora_Apolices.h"
#include "roles/U_Entidade2_Transportadora_CND.h"
#include "roles/U_Entidade2_Transportadora_Seguro.h"

using roles::TF_Entidade2_Transportadora;
using roles::TF_Entidade2_Transportadora_Seguro;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

const QString kSemPermissao =
    QStringLiteral("Atenção! Usuário sem permissão para editar dados do seguro!");
const QString kPosterior =
    QStringLiteral("Atenção! Já possui um seguro cadastrado com a data de validade posterior");

// Every test begins with party 700 already stored as a carrier under key 7700, the key the
// policies inserted by apolice() refer to. Permission is not granted here: a test that has to
// change policies calls permite(1) itself.
class TransportadoraSegurosTest : public rolestest::TransportadoraFixture {
  protected:
    void SetUp() override {
        TransportadoraFixture::SetUp();
        // The tax situation '01' is one of the rows seeded by the parent SetUp, which therefore
        // has to run first.
        linha(700,
              ", gerar_conhecimento_transporte, serie_transporte, "
              "situacao_tributaria_pis_cofins",
              ", 1, 1, '01'");
    }
    // The permission hangs on the staff row whose username is the database session's user. With 0
    // the row exists but grants nothing, which is a different case from having no row.
    void permite(int sim) {
        sql("insert into talda_rh.funcionario (codigo_empresa, codigo_funcionario, nome, "
            "username, permite_alterar_dados_seguro) values (1, 90, 'Clerk', session_user, " +
            std::to_string(sim) + ")");
    }
    // Stored policies of party 700: id, insurer, validity.
    void apolice(int id, int seguradora, const char* validade) {
        // Written directly by SQL, so the screen's permission and validity rules do not run; that
        // is how a test can set up policies the screen itself would refuse. The policy number is
        // derived from the id, AP-1 for id 1, and the validity is given in ISO form.
        sql("insert into talda_ven.transportadora_seguro (id_transportadora_seguro, "
            "sequencial_transportadora, id_seguradora, nome_seguradora, numero_apolice, "
            "data_contrato, data_validade) values (" +
            std::to_string(id) + ", 7700, " + std::to_string(seguradora) + ", 'Segura', 'AP-" +
            std::to_string(id) + "', '2025-01-01', '" + validade + "')");
    }
    // Uses the day/month/year form in which the screen shows dates and accepts them typed. A
    // negative offset gives a past day, so hoje(-1) is yesterday.
    static std::string hoje(int dias = 0) {
        return QDate::currentDate()
            .addDays(dias)
            .toString(QStringLiteral("dd/MM/yyyy"))
            .toStdString();
    }
};

// The permission is enforced in two places, at the three buttons and again when the dataset is
// posted, and both must hold. A missing staff row counts the same as a row with 0.
TEST_F(TransportadoraSegurosTest, WithoutThePermissionNoPolicyIsAddedChangedRemovedOrSaved) {
    apolice(1, 61, "2026-12-31");
    const struct {
        const char* caso;
        int funcionario;  // -1: no staff row for the user
    } casos[] = {{"no staff row", -1}, {"staff row with 0", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Clears what the previous case left, so that -1 really means no staff row and 0 means
        // exactly the one inserted next.
        sql("delete from talda_rh.funcionario");
        if (c.funcionario >= 0)
            permite(c.funcionario);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            roles::AbaApolices& a = *t.Apolices;
            ScriptedModalDriver driver;  // no editor may open
            for (plat::SpeedButton* b : {a.btnIncluirSeguro, a.btnAlteraSeguro, a.btnExcluiSeguro})
                recusa(kSemPermissao, [&] { b->click(); });
            // Edits the dataset without going through a button, which leaves the check on posting
            // as the only thing that can stop the change.
            a.qryTransportadora_Seguro.edit();
            a.qryTransportadora_Seguro.fieldByName(QStringLiteral("NUMERO_APOLICE"))
                .setValue(QStringLiteral("OUTRA"));
            recusa(kSemPermissao, [&] { a.qryTransportadora_Seguro.post(); });
            // The refused post leaves the change pending; it is dropped before the screen is
            // closed.
            a.qryTransportadora_Seguro.cancel();
            t.B_Sair->click();
        });
        // One value comes back and it is the original number, so the policy was neither removed
        // nor altered.
        EXPECT_EQ(outra("select numero_apolice from talda_ven.transportadora_seguro"), "AP-1");
    }
}

TEST_F(TransportadoraSegurosTest, ANewPolicyStartsTodayAndItsValidityMayNotPrecedeTheContract) {
    permite(1);
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        roles::AbaApolices& a = *t.Apolices;
        ScriptedModalDriver driver;
        // The handler must be registered before the add button is clicked, since it runs while
        // that click holds the editor open. It works on the tab's own query, which is the dataset
        // the editor fills.
        driver.on(QStringLiteral("F_Entidade2_Transportadora_Seguro"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Transportadora_Seguro&>(f);
            plat::Query& q = a.qryTransportadora_Seguro;
            EXPECT_EQ(valor(q, "DATA_CONTRATO"), QString::fromStdString(hoje()));
            EXPECT_EQ(valor(q, "DATA_VALIDADE"), QString::fromStdString(hoje()));
            // Insurer 69 is not among the seeded 61 and 62. The refusal must also empty the id, so
            // that an unknown insurer cannot be saved with the policy.
            recusa(QStringLiteral("Seguradora não Cadastrada no Sistema!"),
                   [&] { digita(e.edtSeguradora, QStringLiteral("69")); });
            EXPECT_EQ(valor(q, "ID_SEGURADORA"), "");
            digita(e.edtSeguradora, QStringLiteral("62"));
            EXPECT_EQ(valor(q, "NOME_SEGURADORA"), "Porto Frete");
            digita(e.edtNumeroApolice, QStringLiteral("PF-1"));
            // The contract date keeps its default of today, so a validity of yesterday is the
            // smallest step that breaks the rule.
            digita(e.edtDataValidade, QString::fromStdString(hoje(-1)));
            {
                ScriptedDialogs dialogs;
                dialogs.expect(
                    QStringLiteral("ATENÇÃO! A Data do Contrato não pode ser maior que "
                                   "a Data de Validade"));
                testsupport::userClick(e.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            // After the refusal the row is still being edited, which lets the same editor session
            // correct the date and save again.
            EXPECT_TRUE(q.editing());
            digita(e.edtDataValidade, QString::fromStdString(hoje(365)));
            testsupport::userClick(e.B_Grava);
            EXPECT_FALSE(q.editing());
        });
        a.btnIncluirSeguro->click();
        t.B_Sair->click();
    });
    // Subtracting the two dates gives whole days: contract today and validity today + 365 make
    // 365. The last part checks that the row records the session's user as its creator.
    EXPECT_EQ(outra("select id_seguradora || ' ' || numero_apolice || ' ' || "
                    "(data_validade::date - data_contrato::date) || ' ' || "
                    "(usuario_criacao = session_user) from talda_ven.transportadora_seguro"),
              "62 PF-1 365 true");
}

// The cases run in order on the same table, and the later ones depend on what the earlier ones
// stored. N4, accepted until 01/07/2027, is the policy that makes shortening policy 1 to
// 01/06/2027 fail, since policy 2 ends back in 2026. Reordering or removing cases can therefore
// change the expected results.
TEST_F(TransportadoraSegurosTest, APolicyMustRunPastEveryStoredOneOfItsInsurer) {
    permite(1);
    apolice(1, 61, "2027-06-30");
    apolice(2, 61, "2026-06-30");  // stored before the rule, inside policy 1
    const struct {
        const char* caso;
        int altera;  // 0: a new policy
        int seguradora;
        const char* numero;
        const char* validade;
        bool recusada;
    } casos[] = {{"new, same insurer, same validity", 0, 61, "N1", "30/06/2027", true},
                 {"new, same insurer, earlier", 0, 61, "N2", "01/01/2027", true},
                 {"new, another insurer", 0, 62, "N3", "01/01/2027", false},
                 {"new, same insurer, later", 0, 61, "N4", "01/07/2027", false},
                 {"stored, shortened", 1, 61, "AP-1", "01/06/2027", true},
                 {"stored, only its number", 2, 61, "AP-2B", "30/06/2026", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        transportadora(700, [&](TF_Entidade2_Transportadora& t) {
            roles::AbaApolices& a = *t.Apolices;
            plat::Query& q = a.qryTransportadora_Seguro;
            ScriptedModalDriver driver;
            driver.on(QStringLiteral("F_Entidade2_Transportadora_Seguro"), [&](plat::Form& f) {
                auto& e = static_cast<TF_Entidade2_Transportadora_Seguro&>(f);
                digita(e.edtSeguradora, QString::number(c.seguradora));
                digita(e.edtNumeroApolice, QString::fromLatin1(c.numero));
                // In the last case this types the validity the policy already has. Policy 2 ends
                // before others of its insurer, yet it is accepted, because the rule applies only
                // when the validity really changes.
                digita(e.edtDataValidade, QString::fromLatin1(c.validade));
                ScriptedDialogs dialogs;
                if (c.recusada)
                    dialogs.expect(kPosterior);
                testsupport::userClick(e.B_Grava);
                EXPECT_FALSE(dialogs.pending());
                EXPECT_EQ(q.editing(), c.recusada);
                if (c.recusada) {
                    // A refused policy is still being edited, so leaving the editor asks whether
                    // to save; answering no discards it and lets the next case start clean.
                    dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                   plat::mrNo);
                    testsupport::userClick(e.B_Sair);
                    EXPECT_FALSE(dialogs.pending());
                }
            });
            if (c.altera) {
                // The change button acts on the current row of the query, so the cursor has to
                // stand on the intended policy first.
                ASSERT_TRUE(
                    q.locate(QStringLiteral("ID_TRANSPORTADORA_SEGURO"), {plat::Value(c.altera)}));
                a.btnAlteraSeguro->click();
            } else {
                a.btnIncluirSeguro->click();
            }
            t.B_Sair->click();
        });
        // Searches by number and validity together. For the shortened policy the number AP-1 does
        // exist, but still with 30/06/2027, so the count is 0 as for a policy that was never
        // stored.
        EXPECT_EQ(outra("select count(*) from talda_ven.transportadora_seguro where "
                        "numero_apolice = '" +
                        std::string(c.numero) + "' and data_validade = to_date('" + c.validade +
                        "', 'DD/MM/YYYY')"),
                  c.recusada ? "0" : "1");
    }
}

// The log entry is keyed by the party's code, 7700, and not by the policy's own id, 1; that is the
// key under which the history screen then shows it.
TEST_F(TransportadoraSegurosTest, AChangedValidityIsLoggedOnceUnderThePartysCode) {
    permite(1);
    apolice(1, 61, "2026-12-31");
    sql("insert into talda_fin.cliente (codigo_cliente, id_entidade, razao_social) values (7700, "
        "700, 'Cooperativa Sul')");
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Transportadora_Seguro"), [&](plat::Form& f) {
            auto& e = static_cast<TF_Entidade2_Transportadora_Seguro&>(f);
            digita(e.edtDataValidade, QStringLiteral("31/12/2027"));
            testsupport::userClick(e.B_Grava);
        });
        t.Apolices->btnAlteraSeguro->click();
        t.B_Sair->click();
    });
    // With a count of 1, each max() simply returns the value of that single row. The count also
    // shows that saving logged the date alone, with no entry for the fields left as they were.
    EXPECT_EQ(outra("select count(*) || ' ' || max(chave_tabela) || ' ' || max(nome_campo) from "
                    "talda.parametro_log where nome_tabela = 'TALDA_VEN.TRANSPORTADORA_SEGURO'"),
              "1 7700 DATA_VALIDADE");
    // The party's history lists it.
    auto* historico = plat::Form::create<registry::TF_Historico_Entidade>();
    // The change was made moments ago, so a period that starts and ends today is enough to include
    // it.
    historico->dtAlteracaoInicial->setDate(QDate::currentDate());
    historico->dtAlteracaoFinal->setDate(QDate::currentDate());
    historico->cboTabela->setText(QStringLiteral("TALDA_VEN.TRANSPORTADORA_SEGURO"));
    historico->b_executa->click();
    plat::Query& lista = historico->MainTable;
    EXPECT_EQ(lista.recordCount(), 1);
    EXPECT_EQ(valor(lista, "CODIGO_ENTIDADE"), "7700");
    // Only the first ten characters are compared, the date in ISO form, so anything that follows
    // the date in the logged value does not matter.
    EXPECT_EQ(valor(lista, "VALOR_ATUAL").left(10), "2027-12-31");
    historico->release();
}

// The number is checked before the protocol: with both empty only the number is asked for, and the
// protocol's message appears once the number is filled in. Unlike the tests that save policies,
// this one never calls permite().
TEST_F(TransportadoraSegurosTest, ANewCertificateIsValidForThirtyDaysAndNeedsNumberAndProtocol) {
    transportadora(700, [&](TF_Entidade2_Transportadora& t) {
        ScriptedModalDriver driver;
        driver.on(QStringLiteral("F_Entidade2_Transportadora_CND"), [&](plat::Form& f) {
            auto& e = static_cast<roles::TF_Entidade2_Transportadora_CND&>(f);
            // The 30 days are already filled in when the editor opens, before anything is typed.
            EXPECT_EQ(valor(t.Apolices->qryCND, "DATA_VALIDADE"), QString::fromStdString(hoje(30)));
            {
                // Each attempt has its own scope, so its expected message is settled before the
                // next one is scripted.
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral(
                    "ATENÇÃO! É necessário informar o Número da CND, por favor verifique."));
                testsupport::userClick(e.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            digita(e.edtNome, QStringLiteral("CND-7"));
            {
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral(
                    "ATENÇÃO! É necessário informar o Número da Protocolo, por favor verifique."));
                testsupport::userClick(e.B_Grava);
                EXPECT_FALSE(dialogs.pending());
            }
            digita(e.edtProtocolo, QStringLiteral("P-9"));
            // With both fields filled the third attempt goes through; no dialog is scripted for
            // it.
            testsupport::userClick(e.B_Grava);
        });
        t.Apolices->btnIncluirCND->click();
        t.B_Sair->click();
    });
    // The validity is compared with the database's own date plus 30, which confirms that the
    // default shown in the editor is what was stored.
    EXPECT_EQ(outra("select numero || ' ' || protocolo || ' ' || "
                    "(data_validade = current_date + 30) from talda_ven.transportadora_cnd"),
              "CND-7 P-9 true");
}

}  // namespace
