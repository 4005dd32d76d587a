// The party's bank accounts and the supplier's warehouses, from the
// supplier screen's tabs.
#include <QTest>

#include <gtest/gtest.h>

#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Fornecedor.h"
#include "roles/U_Entidade2_FornecedorArmazemDetalhe.h"
#include "roles/U_Entidade2_Fornecedor_ContasBancarias.h"
#include "support/Scripted.h"
#include "ui/DBGrid.h"

using roles::TF_Entidade2_Fornecedor;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;
// The child forms ask this question when left with unsaved edits, while the supplier's screen asks
// kGravar. The scripts have to expect the text that belongs to the form being closed.
const QString kAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Fixture with supplier 7700 stored for party 700, plus two candidates for a favoured party. The
// tests nest their scripts: fornecedor opens the screen and runs one, edita presses a tab's button
// and runs a second inside the child form, and sai closes the screen without saving. The inner
// scripts run while the form is still open, so they can check values that are not stored yet.
class FornecedorCadastrosTest : public rolestest::TelaPapelTest {
  protected:
    void SetUp() override {
        TelaPapelTest::SetUp();
        sql("insert into talda_fin.banco (codigo_banco, nome) values (341, 'Itau'), (1, 'Brasil')");
        sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
            "tipo_fornecedor) values (7700, 700, 'Cooperativa Sul', 'P')");
        // Favoured candidates: an active supplier with its bank details, an inactive one.
        sql("insert into talda_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, "
            "tipo_entidade, ativa) values (702, 8801, 'Transportes Leste', '22.333.444/0001-05', "
            "'J', 1), (703, 8802, 'Velho Fornecedor', '33.444.555/0001-10', 'J', 1)");
        // Both parties have ativa 1 and both suppliers have full bank details; the status that
        // differs is situacao, 'A' for 8801 and 'I' for 8802. The refusal of 8802 as favoured
        // party therefore rests on the supplier's status, not the party's.
        sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc, "
            "tipo_pessoa, tipo_fornecedor, situacao, codigo_banco, codigo_agencia, "
            "digito_agencia, conta_corrente_fornecedor, digito_conta_corrente) values "
            "(8801, 702, 'Transportes Leste', '22.333.444/0001-05', 'J', 'P', 'A', 341, '1234', "
            "'5', '98765', '0'), "
            "(8802, 703, 'Velho Fornecedor', '33.444.555/0001-10', 'J', 'P', 'I', 1, '4321', "
            "'1', '55555', '2')");
    }
    void fornecedor(int entidade, const std::function<void(TF_Entidade2_Fornecedor&)>& acao) {
        // Stays false if the screen never opens or the script throws, and the check at the end
        // then fails the test. A failed ASSERT in the script only returns from it, so it is
        // reported by itself and chegou still becomes true.
        bool chegou = false;
        abre<TF_Entidade2_Fornecedor>(entidade, detalhe->rbFornecedor, "F_Entidade2_Fornecedor",
                                      [&](TF_Entidade2_Fornecedor& t) {
                                          acao(t);
                                          chegou = true;
                                      });
        EXPECT_TRUE(chegou);
    }
    static void sai(TF_Entidade2_Fornecedor& t) {
        ScriptedDialogs dialogs;
        // The question comes only when there are unsaved edits. It has to be scripted before the
        // click, and the answer No drops the edits.
        if (t.QryFornecedor.editing())
            dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
    }
    template <class Editor>
    static void edita(plat::SpeedButton* botao, const char* nome,
                      const std::function<void(Editor&)>& passos) {
        testsupport::ScriptedModalDriver driver;
        // The cast is unchecked, so nome and Editor must stand for the same form: kConta goes with
        // Conta and kArmazem with Armazem.
        driver.on(QString::fromLatin1(nome),
                  [&](plat::Form& f) { passos(static_cast<Editor&>(f)); });
        testsupport::userClick(botao);
        EXPECT_EQ(driver.shown.size(), 1u);
    }
    // "&Grava" refused with `mensagem`; then the form is left unsaved.
    template <class Editor>
    static void recusada(Editor& f, plat::DataSet& lista, const QString& mensagem) {
        ScriptedDialogs dialogs;
        dialogs.expect(mensagem);
        testsupport::userClick(f.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        EXPECT_TRUE(lista.editing());
        // The refused row is still being edited, so leaving the form asks about it. No discards
        // the row, and the next edita starts from the stored ones.
        ScriptedDialogs fecha;
        fecha.expect(kAlterados, plat::mrNo);
        f.B_Sair->click();
    }
    std::string contas() {
        // One entry per account in key order, such as 341/1234-5/98765-0/702/1 after the name.
        // Only the name and the favoured party are guarded against null: a null in another part
        // makes the whole entry null, and string_agg skips it.
        return sql(
            "select coalesce(string_agg(coalesce(nome, '') || '/' || codigo_banco || '/' || "
            "agencia || '-' || digito_agencia || '/' || conta || '-' || digito_conta || '/' "
            "|| coalesce(id_entidade_favorecido, 0) || '/' || beneficiario_terceiro, ' ' "
            "order by id_conta_corrente_entidade), '') "
            "from talda_fin.conta_corrente_entidade where id_entidade = 700");
    }
};

using Conta = roles::TF_Entidade2_Fornecedor_ContasBancarias;
constexpr const char* kConta = "F_Entidade2_Fornecedor_ContasBancarias";

TEST_F(FornecedorCadastrosTest, ANewAccountIsThePartysAndAFavouredOneCopiesAnActiveSupplier) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        roles::AbaContasBancarias& c = *t.ContasBancarias;
        plat::DataSet& q = c.qryContaBancaria;
        // The editor form works on the tab's own dataset, so reading q while the form is open
        // shows the row as it stands before the save.
        const auto valor = [&](const char* campo) {
            return q.fieldByName(QString::fromLatin1(campo)).asString();
        };
        edita<Conta>(c.botoes.adiciona, kConta, [&](Conta& f) {
            EXPECT_EQ(valor("NOME"), "Cooperativa Sul");
            EXPECT_EQ(valor("CNPJ_CPF_FAVORECIDO"), "11.222.333/0001-81");
            EXPECT_EQ(valor("TIPO_PESSOA_FAVORECIDO"), "J");
            // Three flags read as one string: ATIVA 1, TIPO_CONTA 1 and BENEFICIARIO_TERCEIRO 0.
            EXPECT_EQ(valor("ATIVA") + valor("TIPO_CONTA") + valor("BENEFICIARIO_TERCEIRO"), "110");
            EXPECT_EQ(f.lblCnpjCpf->text(), "CNPJ");
            EXPECT_FALSE(f.edtFavorecido->isEnabled());
            f.cbTerceiro->click();
            EXPECT_TRUE(f.edtFavorecido->isEnabled());
            EXPECT_TRUE(f.edtNome->isReadOnly());
            {
                ScriptedDialogs dialogs;
                dialogs.expect(QStringLiteral("Favorecido inválido, ou não ativo no Sistema!"));
                // guard keeps a refusal raised on leaving the box from ending the script, so the
                // same form can go on to take 8801.
                plat::guard([&] { digita(f.edtFavorecido, QStringLiteral("8802")); });
                EXPECT_FALSE(dialogs.pending());
                EXPECT_EQ(valor("CODIGO_BANCO") + valor("AGENCIA") + valor("CONTA"), "");
            }
            digita(f.edtFavorecido, QStringLiteral("8801"));
            EXPECT_EQ(valor("NOME_BANCO"), "Itau");
            testsupport::userClick(f.B_Grava);
        });
        // The code typed was the supplier's, 8801, but the account stores the favoured party's
        // entity id, 702. Bank, agency and account come from that supplier's row.
        EXPECT_EQ(contas(), "Transportes Leste/341/1234-5/98765-0/702/1");
        // The same favoured party again: refused.
        edita<Conta>(c.botoes.adiciona, kConta, [&](Conta& f) {
            f.cbTerceiro->click();
            digita(f.edtFavorecido, QStringLiteral("8801"));
            recusada(f, q, QStringLiteral("Atenção! Favorecido já cadastrado para essa Entidade."));
        });
        // A third party's account without its favoured party: refused.
        edita<Conta>(c.botoes.adiciona, kConta, [&](Conta& f) {
            f.cbTerceiro->click();
            recusada(f, q, QStringLiteral("Atenção! É Necessário informar o Favorecido!"));
        });
        // Another field of the stored account: accepted.
        edita<Conta>(c.botoes.modifica, kConta, [&](Conta& f) {
            // The row being changed already has favoured party 702, so the check for a repeated
            // one must leave out the row itself or this save would be refused.
            digita(f.edtConta, QStringLiteral("11111"));
            testsupport::userClick(f.B_Grava);
        });
        EXPECT_EQ(contas(), "Transportes Leste/341/1234-5/11111-0/702/1");
        // An inactive account is drawn set aside, after the active ones.
        sql("insert into talda_fin.conta_corrente_entidade (id_conta_corrente_entidade, "
            "id_entidade, codigo_banco, ativa, tipo_conta, nome) values (-5, 700, 1, 0, 2, "
            "'Antiga')");
        // The row was inserted behind the dataset's back, so the list is read again. Its id of -5
        // would put it ahead of a positive id; coming second shows that the active flag decides
        // the order.
        c.Abre();
        ASSERT_EQ(q.recordCount(), 2);
        plat::CellStyle ativa, inativa;
        const plat::GridColumn coluna = c.dbgContaBancaria->shownColumns().front();
        // The style handler is called directly for rows 0 and 1, so the look of a row is checked
        // without painting the grid.
        c.dbgContaBancaria->onCellStyle(0, coluna, ativa);
        c.dbgContaBancaria->onCellStyle(1, coluna, inativa);
        EXPECT_FALSE(ativa.font.italic());
        EXPECT_EQ(ativa.background, QColor(Qt::white));
        EXPECT_TRUE(inativa.font.italic());
        EXPECT_EQ(inativa.background, QColor(Qt::darkGray));
        sai(t);
    });
}

TEST_F(FornecedorCadastrosTest, AnIndividualsDocumentIsACpf) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        edita<Conta>(t.ContasBancarias->botoes.adiciona, kConta, [&](Conta& f) {
            // Choosing the second option changes both the label and the mask at once; the mask has
            // the 11 digits of a CPF.
            escolhe(f.rgTipoPessoa, 1);
            EXPECT_EQ(f.lblCnpjCpf->text(), "CPF");
            EXPECT_EQ(f.edtCnpjCpf->editMask(), "999.999.999-99;1;_");
            ScriptedDialogs fecha;
            fecha.expect(kAlterados, plat::mrNo);
            f.B_Sair->click();
        });
        sai(t);
    });
}

using Armazem = roles::TF_Entidade2_FornecedorArmazemDetalhe;
constexpr const char* kArmazem = "F_Entidade2_FornecedorArmazemDetalhe";

TEST_F(FornecedorCadastrosTest, TheWarehouseTabIsAgribusinessOnly) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_FALSE(t.TS_Armazem->tabVisible());
        sai(t);
    });
    // Lower case here, while the next test uses 'AGRI' and works with the same tab, so case does
    // not matter. The screen is opened again to read the new value.
    sql("update talda_fis.empresa set ramo_atividade = 'agri' where codigo_empresa = 1");
    fornecedor(0, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_TRUE(t.TS_Armazem->tabVisible());
        sai(t);
    });
}

TEST_F(FornecedorCadastrosTest, AWarehouseIsTheSuppliersWithARegisteredPostcodeAndUnit) {
    sql("update talda_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1");
    sql("insert into talda_mat.unidade_medida (codigo_unidade_medida, descricao) "
        "values ('SC', 'Saca')");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        roles::AbaArmazemFornecedor& a = *t.Armazem;
        plat::DataSet& q = a.qryArmazem;
        const auto valor = [&](const char* campo) {
            return q.fieldByName(QString::fromLatin1(campo)).asString();
        };
        edita<Armazem>(a.botoes.adiciona, kArmazem, [&](Armazem& f) {
            EXPECT_EQ(valor("CODIGO_FORNECEDOR"), "7700");
            EXPECT_FALSE(f.edtFornecedor->isEnabled());
            EXPECT_FALSE(f.btnFornecedor->isEnabled());
            EXPECT_EQ(f.lblFornecedor->text(), "Cooperativa Sul");
            digita(f.edtNome, QStringLiteral("Silo 1"));
            digita(f.edtEndereco, QStringLiteral("Rodovia"));
            // The street is typed first so that there is something to lose: an unknown postcode
            // empties the address instead of leaving the old one beside it.
            digita(f.edtCep, QStringLiteral("99999-999"));
            EXPECT_EQ(valor("ENDERECO") + valor("CIDADE") + valor("ESTADO"), "");
            digita(f.edtEndereco, QStringLiteral("Rodovia"));
            digita(f.edtCep, QStringLiteral("14010-060"));
            EXPECT_EQ(valor("ENDERECO") + "|" + valor("CIDADE") + "|" + valor("ESTADO"),
                      "Rua Álvares Cabral|Ribeirão Preto|SP");
            // An unregistered unit leaves the field null. The lower-case 'sc' that follows is
            // accepted and stored as the registered 'SC'.
            digita(f.edtUnidade, QStringLiteral("XX"));
            EXPECT_TRUE(q.fieldByName(QStringLiteral("UNIDADE_MEDIDA")).isNull());
            digita(f.edtUnidade, QStringLiteral("sc"));
            testsupport::userClick(f.B_Grava);
        });
        sai(t);
    });
    // Read through another session, so the warehouse must be committed. A null in one of the
    // joined columns would make the whole result null and fail the comparison.
    EXPECT_EQ(outra("select codigo_fornecedor || '/' || nome || '/' || cep || '/' || cidade || '/' "
                    "|| unidade_medida from talda_mat.armazem"),
              "7700/Silo 1/14010-060/Ribeirão Preto/SC");
}

}  // namespace
