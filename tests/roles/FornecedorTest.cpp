// The supplier's screen, opened from the entity detail's "&Detalhe" as a
// clerk opens it: its row's code and identity, the defaults of a new row,
// the PIX key box, the checks before the row is stored and the receiving
// settings.
#include <QAbstractButton>
#include <QTabBar>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include "core/Error.h"
#include "db/Query.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "roles/DireitoFornecedor.h"
#include "roles/PapelFixture.h"
#include "roles/U_Entidade2_Fornecedor.h"
#include "roles/U_Entidade2_Fornecedor_Grupo.h"
#include "support/DemoData.h"
#include "support/Scripted.h"
#include "support/TestDatabase.h"

using roles::TF_Entidade2_Fornecedor;
using testsupport::ScriptedDialogs;

namespace {

using rolestest::kGravar;

// The supplier's ID_TIPO_ENTIDADE in the role types.
constexpr int kFornecedor = 13;

// Fixture for the supplier's main screen. A test calls fornecedor with a party and a script; the
// script types through the widgets, reads the unsaved row with campo and ends by saving or by
// saiSemGravar. gravaRecusada bundles what must hold after a refused save, so that each rule needs
// only its message, tab and field. What was stored is checked after the screen has closed, mostly
// from another session, which sees committed rows only.
class FornecedorTest : public rolestest::TelaPapelTest {
  protected:
    void fornecedor(int entidade, const std::function<void(TF_Entidade2_Fornecedor&)>& acao) {
        // The clerk's script runs to its end: an error escaping it would
        // otherwise end it quietly.
        bool chegou = false;
        abre<TF_Entidade2_Fornecedor>(entidade, detalhe->rbFornecedor, "F_Entidade2_Fornecedor",
                                      [&](TF_Entidade2_Fornecedor& t) {
                                          acao(t);
                                          chegou = true;
                                      });
        EXPECT_TRUE(chegou);
    }
    static plat::Field& campo(TF_Entidade2_Fornecedor& t, const char* nome) {
        // Looks at the dataset rather than the widget, so it shows the value the row would be
        // saved with, including fields that were filled in without being typed.
        return t.QryFornecedor.fieldByName(QString::fromLatin1(nome));
    }
    static void saiSemGravar(TF_Entidade2_Fornecedor& t) {
        ScriptedDialogs dialogs;
        // The question is asked only for unsaved edits, and No discards them. The result is
        // mrCancel in either case.
        if (t.QryFornecedor.editing())
            dialogs.expect(kGravar, plat::mrNo, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    }
    // "&Grava" refused with this message, the screen left open on its tab
    // with the focus on the field, nothing stored.
    static void gravaRecusada(TF_Entidade2_Fornecedor& t, const QString& mensagem,
                              plat::TabSheet* aba, QWidget* foco) {
        ScriptedDialogs dialogs;
        dialogs.expect(mensagem);
        testsupport::userClick(t.B_Grava);
        EXPECT_FALSE(dialogs.pending());
        // Exactly one message: the save stops at the first failed check and does not go on to
        // report others.
        EXPECT_EQ(dialogs.log.size(), 1u);
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_TRUE(t.QryFornecedor.editing());
        // The save itself brings the tab with the faulty field to the front. Several callers move
        // to another tab beforehand, so this check fails if the save leaves the tab alone.
        EXPECT_EQ(t.PageControl1->activePage(), aba);
        // Pass nullptr where the focus is not part of what is checked. focusWidget is asked of the
        // form, so the answer does not depend on the window being active.
        if (foco) {
            EXPECT_EQ(t.focusWidget(), foco)
                << (t.focusWidget() ? t.focusWidget()->objectName() : QString()).toStdString();
        }
    }
    // Chooses the reception form of this code ("" for none) on the list.
    static void formaRecepcao(TF_Entidade2_Fornecedor& t, const QString& codigo) {
        plat::DBLookupCombo* c = t.Recebimento->cbFormaRecepcao;
        // The order must match the entries of the combo, where the empty choice comes first: code
        // "0" is at index 1 and "4" at index 5. An unlisted code gives -1 and is stopped by the
        // ASSERT.
        const QStringList codigos = {QString(), "0", "1", "2", "3", "4"};
        const int i = int(codigos.indexOf(codigo));
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user, so the signal is sent by hand to run the screen's reaction.
        emit c->activated(i);
    }
};

}  // namespace

TEST_F(FornecedorTest, TheCodeIsThePartysAtTheFirstSaveAndTheIdentityThePartysAtEverySave) {
    sql("update talda_ven.entidade set codigo_entidade = 123, fantasia = 'Sul' "
        "where id_entidade = 700");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        // No row exists yet and opening the screen does not start one, so there is nothing to
        // save. The first input puts the dataset into Insert, and only then is the button enabled.
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_FALSE(t.B_Novo->isVisible());
        EXPECT_EQ(t.PageControl1->activePage(), t.TS_Informacoes);
        digita(t.edtVendedor, QStringLiteral("ana"));
        ASSERT_EQ(t.QryFornecedor.state(), plat::DataSet::State::Insert);
        EXPECT_TRUE(t.B_Grava->isEnabled());
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // The vendor was typed in lower case and is stored in upper case. The code 123, the name, the
    // trade name, the document and the person type come from the party, and the last letter is a
    // default of the new row.
    EXPECT_EQ(outra("select codigo_fornecedor || '|' || nome_vendedor || '|' || razao_social || "
                    "'|' || nome_fantasia || '|' || cgc || '|' || tipo_pessoa || '|' || "
                    "forma_lancamento from talda_mat.fornecedor where id_entidade = 700"),
              "123|ANA|Cooperativa Sul|Sul|11.222.333/0001-81|J|B");
    EXPECT_EQ(relacoes(700, kFornecedor), "1");
    EXPECT_TRUE(detalhe->cbFornecedor->checked());

    // The party's code and name change; the supplier keeps its code, takes
    // the name the party has when the supplier is saved, and gains no
    // second relationship.
    sql("update talda_ven.entidade set codigo_entidade = 124 where id_entidade = 700");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_EQ(t.CodigoFornecedor().toLongLong(), 123);
        // The party's new name is only set in the detail's dataset and not posted here. The
        // supplier's save picks it up from there, not from the table.
        detalhe->qryEntidade.edit();
        detalhe->qryEntidade.fieldByName(QStringLiteral("NOME"))
            .setAsString(QStringLiteral("Cooperativa do Sul"));
        digita(t.edtVendedor, QStringLiteral("bia"));
        // GravaFornecedor stores the row and leaves the screen open, so the code can be read back
        // after the save. With nothing left unsaved, the exit below asks no question.
        ASSERT_TRUE(t.GravaFornecedor());
        EXPECT_EQ(campo(t, "CODIGO_FORNECEDOR").asString(), "123");
        t.B_Sair->click();
    });
    EXPECT_EQ(outra("select codigo_fornecedor || '|' || nome_vendedor || '|' || razao_social "
                    "from talda_mat.fornecedor where id_entidade = 700"),
              "123|BIA|Cooperativa do Sul");
    EXPECT_EQ(relacoes(700, kFornecedor), "1");
}

TEST_F(FornecedorTest, ANewRowStartsWithTheDefaultsAndIvaRetentionOnlyInCountry5860) {
    sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao) values (90, 1, 2101, 'Fornecedores Nacionais')");
    // The default is given as key 90. The new row must show the account's number and description
    // as well, which are looked up from that key.
    sql("update talda.config_talda set conta_contabil_default_fornec = 90");
    const struct {
        int pais;
        bool retencao;
    } casos[] = {{5860, true}, {55, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pais);
        sql("update talda.config_talda set codigo_pais_empresa = " + std::to_string(c.pais));
        fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
            // Still off before anything is typed, in both countries: the defaults arrive with the
            // new row, which the first input starts.
            EXPECT_FALSE(t.cbRetencaoIVA->checked());
            digita(t.edtVendedor, QStringLiteral("x"));
            EXPECT_EQ(t.cbRetencaoIVA->checked(), c.retencao);
            EXPECT_FALSE(t.cbLiminar->checked());
            for (const auto& [nome, valor] :
                 std::initializer_list<std::pair<const char*, const char*>>{
                     {"TIPO_FORNECEDOR", "M"},
                     {"SITUACAO", "A"},
                     {"TIPO_CONTA", "1"},
                     {"BALANCO_ATUAL", "B"},
                     {"BALANCO_PENULTIMO", "B"},
                     {"QUALIDADE", "0"},
                     {"FORMA_ENVIO_COTACAO", "W"},
                     {"FORMA_CALCULO_DIFAL", "U"},
                     {"FORMA_LANCAMENTO", "B"},
                     {"NATUREZA_ESTABELECIMENTO", "0"},
                     {"CONTA", "2101"},
                     {"CODIGO_CONTA_CONTABIL", "90"},
                     {"DESCRICAO_CONTA", "Fornecedores Nacionais"}})
                EXPECT_EQ(campo(t, nome).asString(), valor) << nome;
            // Each case has to leave without saving, or the next one would open the stored
            // supplier and see no defaults. The count after the loop confirms that nothing was
            // stored.
            saiSemGravar(t);
        });
    }
    EXPECT_EQ(sql("select count(*) from talda_mat.fornecedor"), "0");
}

TEST_F(FornecedorTest, ADepositNeedsBankAgencyAndAccountInThatOrder) {
    sql("insert into talda_fin.banco (codigo_banco, nome) values (237, 'Bradesco')");
    // Each case fills in one more field than the one before, so the message moves from the bank to
    // the agency and then to the account.
    const struct {
        const char* banco;
        const char* agencia;
        const char* mensagem;
        int foco;  // 0 bank, 1 agency, 2 account
    } casos[] = {
        {"", "", "Atenção! É obrigatório informar o Banco! Por favor, verifique!!", 0},
        {"237", "", "Atenção! É obrigatório informar a Agência! Por favor, verifique!!", 1},
        {"237", "0123", "Atenção! É obrigatório informar a Conta! Por favor, verifique!!", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
            // The first option is the deposit, stored as 'D'. The agency box stays disabled until
            // a registered bank is typed, which is why the cases fill in the bank first.
            escolhe(t.rgFormaLancamento, 0);
            EXPECT_FALSE(t.edtAgencia->isEnabled());  // no bank yet
            if (*c.banco) {
                digita(t.edtBanco, QString::fromLatin1(c.banco));
                EXPECT_EQ(t.txtBanco->caption(), "Bradesco");
                EXPECT_TRUE(t.edtAgencia->isEnabled());
            }
            if (*c.agencia)
                digita(t.edtAgencia, QString::fromLatin1(c.agencia));
            // The screen is moved to another tab so that the refused save has to bring the
            // information tab back.
            t.PageControl1->setActivePage(t.TS_Fiscal);
            QWidget* focos[] = {t.edtBanco, t.edtAgencia, t.edtConta};
            gravaRecusada(t, QString::fromUtf8(c.mensagem), t.TS_Informacoes, focos[c.foco]);
            // A refused save must not lose what was typed: the agency is empty in the first two
            // cases and 0123 in the third.
            EXPECT_EQ(campo(t, "CODIGO_AGENCIA").asString(), c.agencia);
            saiSemGravar(t);
        });
    }
    EXPECT_EQ(sql("select count(*) from talda_mat.fornecedor"), "0");
    // The relationship to the party is written together with the supplier, so a refused save must
    // leave none of it either.
    EXPECT_EQ(relacoes(700, kFornecedor), "0");
}

TEST_F(FornecedorTest, APhoneKeyTakesTheCountryCodeByItselfAndMustBeWhole) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        escolhe(t.rgFormaLancamento, 2);  // PIX
        // Choosing PIX makes the key type compulsory. The focus is not checked for this message,
        // hence the nullptr.
        gravaRecusada(t,
                      QStringLiteral("Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, "
                                     "verifique!!"),
                      t.TS_Informacoes, nullptr);
        escolhe(t.rgTipoChave, 0);  // Telefone
        t.mmChavePix->setFocus();
        // The letter and the hyphen are dropped and the country code is put in front: 1, 1 and 9
        // are left, which gives +55119.
        QTest::keyClicks(t.mmChavePix, QStringLiteral("1a1-9"));
        EXPECT_EQ(t.mmChavePix->text(), "+55119");
        QTest::keyClicks(t.mmChavePix, QStringLiteral("1234567"));
        // The 6 characters of +55119 and 7 more digits make 13, one short of the 14 a whole key
        // has, so the save is refused.
        EXPECT_EQ(t.mmChavePix->text().size(), 13);
        gravaRecusada(
            t, QStringLiteral("Padrão tipo chave Telefone está incorreto! Por favor, verifique!"),
            t.TS_Informacoes, t.mmChavePix);
        t.mmChavePix->moveCursor(QTextCursor::End);
        // With 13 characters in the box the 8 is taken as the 14th and the 9 is ignored. The
        // cursor is first moved to the end, so that the digits are appended.
        QTest::keyClicks(t.mmChavePix, QStringLiteral("89"));  // 14 at most
        EXPECT_EQ(t.mmChavePix->text(), "+5511912345678");
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select tipo_chave || ' ' || chave_pix from talda_mat.fornecedor"),
              "01 +5511912345678");
}

TEST_F(FornecedorTest, CpfCnpjAndEmailKeysAreCheckedOnLeavingTheBoxAndAtSave) {
    // Each case pairs a wrong key with a right one: 12 digits against the 11 of a CPF, and an
    // address without its @ against a whole one.
    const struct {
        int tipo;
        const char* errada;
        const char* certa;
        const char* mensagem;
    } casos[] = {
        {2, "123456789012", "12345678909",
         "Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!"},
        {1, "fulano.com.br", "fulano@sul.com.br",
         "Padrão tipo chave E-mail está incorreto! Por favor, verifique!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.errada);
        fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
            escolhe(t.rgFormaLancamento, 2);
            escolhe(t.rgTipoChave, c.tipo);
            t.mmChavePix->setFocus();
            QTest::keyClicks(t.mmChavePix, QString::fromLatin1(c.errada));
            {
                ScriptedDialogs dialogs;
                dialogs.expect(QString::fromUtf8(c.mensagem));
                // The exit is run directly here, without guard, so the exception that stops it can
                // be checked. The message has been shown by then, and the abort itself carries
                // none to the user.
                EXPECT_THROW(t.mmChavePix->runExit(), plat::SilentAbort);
                EXPECT_FALSE(dialogs.pending());
            }
            // The wrong key is still in the box after the refused exit, so the save has to repeat
            // the check and give the same message.
            gravaRecusada(t, QString::fromUtf8(c.mensagem), t.TS_Informacoes, nullptr);
            t.mmChavePix->clear();
            QTest::keyClicks(t.mmChavePix, QString::fromLatin1(c.certa));
            testsupport::userClick(t.B_Grava);
            EXPECT_EQ(t.modalResult(), plat::mrOk);
        });
        EXPECT_EQ(outra("select chave_pix from talda_mat.fornecedor"), c.certa);
        // A successful save writes both a supplier and a relationship. Both are removed so that
        // the next case starts again from a party without a supplier.
        sql("delete from talda_ven.relacionamento_entidade");
        sql("delete from talda_mat.fornecedor");
    }
}

TEST_F(FornecedorTest, OnlyAnActiveLastLevelAccountIsTaken) {
    // Account 21 is the parent of 2101 and 2102, and 2102 is inactive. 21 exists but is not at the
    // last level, so it gets the same message as 2199, which does not exist at all.
    sql("insert into talda_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, "
        "descricao, ativa, codigo_conta_pai) values "
        "(90, 1, 21, 'Passivo Circulante', 1, null), (91, 1, 2101, 'Fornecedores', 1, 90), "
        "(92, 1, 2102, 'Fornecedores Antigos', 0, 90)");
    sql("insert into talda_fis.historico (id_historico, codigo_historico, descricao) "
        "values (5, 500, 'Compra a prazo')");
    const struct {
        const char* conta;
        const char* mensagem;  // empty: stored
    } casos[] = {
        {"21", "Conta Contábil não cadastrada!"},
        {"2199", "Conta Contábil não cadastrada!"},
        {"2102", "Conta Contábil informada está desativada!"},
        {"2101", ""},
    };
    // The cases share one screen. The accepted account has to come last, because its save closes
    // the screen and there would be nothing left to type in.
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        digita(t.edtHistorico, QStringLiteral("500"));
        for (const auto& c : casos) {
            SCOPED_TRACE(c.conta);
            // Written without the box's own exit, which refuses an account
            // not listed for suppliers: here the save's checks answer.
            t.PageControl1->setActivePage(t.TS_Contabilidade);
            // Typing the history has already started the row, and a refused save leaves it in
            // edit. edit is called only if the dataset is not editing at this point.
            if (!t.QryFornecedor.editing())
                t.QryFornecedor.edit();
            campo(t, "CONTA").setAsString(QString::fromLatin1(c.conta));
            // The save is pressed from another tab, so a refusal has to bring the accounting tab
            // back and put the focus on the account box.
            t.PageControl1->setActivePage(t.TS_Informacoes);
            if (*c.mensagem) {
                gravaRecusada(t, QString::fromUtf8(c.mensagem), t.TS_Contabilidade,
                              t.edtContaContabil);
                continue;
            }
            testsupport::userClick(t.B_Grava);
            EXPECT_EQ(t.modalResult(), plat::mrOk);
        }
    });
    // Both values are keys: 91 for account 2101 and 5 for history code 500.
    EXPECT_EQ(outra("select codigo_conta_contabil || ' ' || id_historico "
                    "from talda_mat.fornecedor"),
              "91 5");
}

TEST_F(FornecedorTest, TheTypeIsTypedByItsCodeAndNoneMeansTheGeneralType) {
    sql("insert into talda_mat.tipo_fornecedor values (501, 1, 'INSUMOS')");
    // The general type is recognised by its code, 0. Its key is read from the database, since the
    // row is not inserted by this test.
    const std::string geral =
        sql("select id_tipo_fornecedor from talda_mat.tipo_fornecedor "
            "where codigo_tipo_fornecedor = 0");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        // The unknown code 77 is not refused while typing; it is the save that stops it and
        // returns the focus to the box.
        digita(t.edtTipo, QStringLiteral("77"));
        gravaRecusada(t, QStringLiteral("Tipo Fornecedor Inválido !"), t.TS_Informacoes, t.edtTipo);
        digita(t.edtTipo, QStringLiteral("1"));
        EXPECT_EQ(t.txtTipo->caption(), "INSUMOS");
        ASSERT_TRUE(t.GravaFornecedor());
        // The user types the code 1, and the row holds the key of that type, 501.
        EXPECT_EQ(campo(t, "ID_TIPO_FORNECEDOR").asString(), "501");
        t.edtTipo->setFocus();
        t.edtTipo->selectAll();
        QTest::keyClick(t.edtTipo, Qt::Key_Backspace);
        t.edtTipo->runExit();
        // Emptying the box must count as an edit of the stored row. Otherwise the save that
        // follows would have nothing to write and type 501 would remain.
        ASSERT_TRUE(t.QryFornecedor.editing());
        ASSERT_TRUE(t.GravaFornecedor());
        t.B_Sair->click();
    });
    EXPECT_EQ(outra("select id_tipo_fornecedor from talda_mat.fornecedor"), geral);
}

TEST_F(FornecedorTest, TheReceptionFormKeepsOnlyTheModelsItUses) {
    // One model for each outcome: 1 is active and for reception, 2 is active but for expedition
    // only, and 3 is for reception but inactive. Label model 7 is active and 8 is not.
    sql("insert into talda_ven.layout_arquivo_exp_rec (id_layout_arquivo_exp_rec, descricao, "
        "ativo, expedicao, recepcao) values (1, 'RECEPÇÃO NOTAS', 1, 0, 1), "
        "(2, 'EXPEDIÇÃO PADRÃO', 1, 1, 0), (3, 'RECEPÇÃO ANTIGA', 0, 0, 1)");
    sql("insert into talda_ven.layout_etiqueta_terceiros (id_layout_etiqueta_terceiros, "
        "descricao, leituras, ativo) values (7, 'ETIQUETA GS1', 2, 1), (8, 'ETIQUETA VELHA', 1, "
        "0)");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        roles::AbaRecebimento& r = *t.Recebimento;
        t.PageControl1->setActivePage(t.TS_Recebimento);
        formaRecepcao(t, "0");
        ASSERT_EQ(campo(t, "FORMA_RECEPCAO_PROD_MAT").asString(), "0");
        // Reception form 0 works from a file, so it cannot be saved without a file model. The
        // refused save leaves the screen open for the cases that follow.
        gravaRecusada(t,
                      QStringLiteral("Campo Modelo Arquivo é obrigatório preenchimento!\rFoi "
                                     "selecionada a Forma Recepção Produtos/Materiais "
                                     "\"Recepcionar pela Etiqueta do Fornecedor usando dados do "
                                     "arquivo\"!"),
                      t.TS_Recebimento, r.edtModeloArquivo);

        // Refused models are left empty.
        const struct {
            plat::DBEdit* caixa;
            const char* id;
            const char* mensagem;
        } recusados[] = {
            {r.edtModeloArquivo, "2", "não é do Tipo \"Recepção\"!"},
            {r.edtModeloArquivo, "3", "O Modelo Arquivo escolhido não está Ativo!"},
            {r.edtModeloArquivo, "9", "O Modelo Arquivo escolhido não existe"},
            {r.edtModeloEtiqueta, "8", "Modelo Etiqueta escolhido não está Ativo!  Por favor"},
            {r.edtModeloEtiqueta, "9", "Modelo Etiqueta escolhido não existe"},
        };
        for (const auto& c : recusados) {
            SCOPED_TRACE(c.mensagem);
            ScriptedDialogs dialogs;
            // Only a piece of each message is given, enough to tell the reasons apart. Id 9 exists
            // in neither table.
            dialogs.expect(QString::fromUtf8(c.mensagem));
            digita(c.caixa, QString::fromLatin1(c.id));
            EXPECT_FALSE(dialogs.pending());
            EXPECT_EQ(c.caixa->text(), "");
            // A refused model is emptied but keeps the focus, so another id can be typed at once.
            EXPECT_EQ(t.focusWidget(), c.caixa);
        }
        EXPECT_TRUE(campo(t, "ID_LAYOUT_ARQUIVO_EXP_REC").isNull());

        digita(r.edtModeloArquivo, QStringLiteral("1"));
        EXPECT_EQ(r.txtModeloArquivo->caption(), "RECEPÇÃO NOTAS");
        // Form 1 works with a label model instead, so the file model goes at the moment of
        // choosing, together with its description. Going back to form 0 below does the same to the
        // label model.
        formaRecepcao(t, "1");
        EXPECT_TRUE(campo(t, "ID_LAYOUT_ARQUIVO_EXP_REC").isNull());
        EXPECT_EQ(r.txtModeloArquivo->caption(), "");
        digita(r.edtModeloEtiqueta, QStringLiteral("7"));
        EXPECT_EQ(r.txtModeloEtiqueta->caption(), "ETIQUETA GS1");
        formaRecepcao(t, "0");
        EXPECT_TRUE(campo(t, "ID_LAYOUT_ETIQUETA_TERCEIROS").isNull());
        for (const char* forma : {"2", "3"}) {
            SCOPED_TRACE(forma);
            // Form 0 is chosen to type a file model and form 4 to type a label model. The switch
            // to form 2 or 3 must then leave both fields empty, since neither form uses a model.
            formaRecepcao(t, "0");
            digita(r.edtModeloArquivo, QStringLiteral("1"));
            formaRecepcao(t, "4");
            digita(r.edtModeloEtiqueta, QStringLiteral("7"));
            formaRecepcao(t, forma);
            EXPECT_TRUE(campo(t, "ID_LAYOUT_ARQUIVO_EXP_REC").isNull());
            EXPECT_TRUE(campo(t, "ID_LAYOUT_ETIQUETA_TERCEIROS").isNull());
        }
        formaRecepcao(t, "1");
        digita(r.edtModeloEtiqueta, QStringLiteral("7"));
        testsupport::userClick(t.B_Grava);
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    // Read as form 1, label model 7 and a dash for the missing file model. The coalesce is needed
    // because one null would make the whole string null.
    EXPECT_EQ(outra("select forma_recepcao_prod_mat || ' ' || id_layout_etiqueta_terceiros || "
                    "coalesce(cast(id_layout_arquivo_exp_rec as text), '-') "
                    "from talda_mat.fornecedor"),
              "1 7-");
}

TEST_F(FornecedorTest, OnlyARawMaterialSupplierHasAnInspectionAndThenNeedsItsAgency) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        roles::AbaRecebimento& r = *t.Recebimento;
        // A new supplier is not yet of the raw material type, so the inspection number and its
        // agency cannot be filled in.
        EXPECT_FALSE(r.edtSIF->isEnabled());
        EXPECT_FALSE(r.cbOrgaoSanitario->isEnabled());
        escolhe(t.rgTipoFornecedor, 1);  // Matéria-Prima
        EXPECT_TRUE(r.edtSIF->isEnabled());
        EXPECT_TRUE(r.cbOrgaoSanitario->isEnabled());
        EXPECT_EQ(r.cbOrgaoSanitario->items(), QStringList({"SIE", "SIF", "SIM", "SISBI"}));
        // Seven digits are typed and the field keeps the first six.
        digita(r.edtSIF, QStringLiteral("1234567"));
        EXPECT_EQ(campo(t, "SIF").asString(), "123456");
        gravaRecusada(t,
                      QStringLiteral("Atenção! Órgão Sanitário deve ser informado! Por favor, "
                                     "verifique!!"),
                      t.TS_Recebimento, r.cbOrgaoSanitario);
        escolhe(t.rgTipoFornecedor, 0);
        // Going back to the first type disables the box but does not empty it: the number is still
        // stored, as the M123456 read at the end shows.
        EXPECT_FALSE(r.edtSIF->isEnabled());
        testsupport::userClick(t.B_Grava);  // a material supplier needs no agency
        EXPECT_EQ(t.modalResult(), plat::mrOk);
    });
    EXPECT_EQ(outra("select tipo_fornecedor || sif from talda_mat.fornecedor"), "M123456");
}

TEST_F(FornecedorTest, ClosingWithCancelKeepsTheScreenAndItsEdits) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        digita(t.edtVendedor, QStringLiteral("ana"));
        ScriptedDialogs dialogs;
        // Cancel keeps everything as it was: the screen stays open, the row is still an insert and
        // the typed name is in its box.
        dialogs.expect(kGravar, plat::mrCancel, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(t.modalResult(), plat::mrNone);
        EXPECT_EQ(t.QryFornecedor.state(), plat::DataSet::State::Insert);
        EXPECT_EQ(t.edtVendedor->text(), "ANA");
        // The same exit is now answered with Yes, which saves and then closes. The result is
        // mrCancel all the same, so it does not tell whether something was stored; the query after
        // the closing does.
        dialogs.expect(kGravar, plat::mrYes, QStringLiteral("Mensagem"));
        t.B_Sair->click();
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
    EXPECT_EQ(outra("select nome_vendedor from talda_mat.fornecedor"), "ANA");
}

TEST_F(FornecedorTest, ASatelliteFindsTheSupplierStoredWithItsCode) {
    fornecedor(701, [&](TF_Entidade2_Fornecedor& t) {
        // Party 701 has no supplier yet, so there is no code to hand to a satellite.
        // GravaAntesDoSatelite has to store the row first, and the code is then the party's, 7701.
        EXPECT_TRUE(t.CodigoFornecedor().isNull());
        EXPECT_TRUE(t.pnlPessoaFisica->isVisible());  // an individual
        ASSERT_TRUE(t.GravaAntesDoSatelite());
        EXPECT_EQ(t.CodigoFornecedor().toLongLong(), 7701);
        EXPECT_FALSE(t.SomenteLeitura());
        EXPECT_EQ(sql("select count(*) from talda_mat.fornecedor where codigo_fornecedor = 7701"),
                  "1");
        // A refused row stops the satellite and stays as typed.
        escolhe(t.rgFormaLancamento, 0);
        // Choosing a deposit without a bank makes the row invalid. A false return tells the caller
        // not to go on, and the row keeps the 'D' just chosen instead of being rolled back.
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("É obrigatório informar o Banco"));
        EXPECT_FALSE(t.GravaAntesDoSatelite());
        EXPECT_FALSE(dialogs.pending());
        EXPECT_EQ(campo(t, "FORMA_LANCAMENTO").asString(), "D");
        saiSemGravar(t);
    });
    // The row was saved once and refused once, and the party still has a single relationship as
    // supplier.
    EXPECT_EQ(relacoes(701, kFornecedor), "1");
}

TEST_F(FornecedorTest, AnInactivePartysSupplierIsOnlyLookedAt) {
    // The supplier's own row is left at its defaults; it is the party that is inactive, and that
    // alone makes the screen read-only.
    sql("update talda_ven.entidade set ativa = 0");
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
        "tipo_fornecedor) values (7700, 700, 'Cooperativa Sul', 'P')");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_TRUE(t.SomenteLeitura());
        for (QAbstractButton* b : t.findChildren<QAbstractButton*>()) {
            // Only buttons shown at the moment are looked at, so those on the other tabs are not
            // covered. Buttons that belong to a tab bar are skipped, since moving between tabs
            // stays possible.
            if (b->isVisible() && !qobject_cast<QTabBar*>(b->parentWidget())) {
                EXPECT_EQ(b->isEnabled(), b == t.B_Sair) << b->objectName().toStdString();
            }
        }
        EXPECT_FALSE(t.Recebimento->edtSIF->isEnabled());
        EXPECT_TRUE(t.edtAgencia->isReadOnly());
        // Either state keeps the user from typing a key, so both are accepted.
        EXPECT_TRUE(t.mmChavePix->isReadOnly() || !t.mmChavePix->isEnabled());
        t.B_Sair->click();
        EXPECT_EQ(t.modalResult(), plat::mrCancel);
    });
}

TEST_F(FornecedorTest, AUserDeniedTheSupplierRegistryOnlyLooksAtIt) {
    sql("insert into talda_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, "
        "tipo_fornecedor) values (7700, 700, 'Cooperativa Sul', 'P')");
    // The permission row is stored for the session's own user, the one the screen runs as. The
    // party stays active in this test, so the read-only state comes from the permission and not
    // from the party.
    sql("insert into talda.permissao_programa values (session_user, " +
        std::to_string(roles::kProgramaCadastroFornecedor) + ", 0, 1, 0)");
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_TRUE(t.SomenteLeitura());
        EXPECT_FALSE(t.B_Grava->isEnabled());
        EXPECT_TRUE(t.edtAgencia->isReadOnly());
        EXPECT_TRUE(t.mmChavePix->isReadOnly() || !t.mmChavePix->isEnabled());
        t.B_Sair->click();
    });
}

TEST_F(FornecedorTest, TheScreenHoldsItsTenTabsAndOpensUnchanged) {
    fornecedor(700, [&](TF_Entidade2_Fornecedor& t) {
        EXPECT_EQ(t.PageControl1->count(), 10);
        EXPECT_EQ(t.TS_Fornecimento->objectName(), "TS_Fornecimento");
        // Loading the row and its tabs must not count as an edit. If it did, the exit on the next
        // line would raise a question that nobody has scripted.
        EXPECT_FALSE(t.QryFornecedor.editing());
        t.B_Sair->click();
    });
}

TEST_F(FornecedorTest, AFamilyAddedOnTheSupplyTabStoresANewSupplierFirst) {
    sql("insert into talda_mat.familia values (951, 'FERRAGENS')");
    // A group is identified by its family and its own code, so group 1 has a meaning only once
    // family 951 has been typed. The form is filled in that order.
    sql("insert into talda_mat.grupo (codigo_familia, codigo_grupo, nome, ativo) values "
        "(951, 1, 'PARAFUSOS', 1)");
    fornecedor(701, [&](TF_Entidade2_Fornecedor& t) {
        t.PageControl1->setActivePage(t.TS_Fornecimento);
        testsupport::ScriptedModalDriver grupo;
        // The script has to be registered before the button is pressed, because the click returns
        // only after the family's form has closed.
        grupo.on(QStringLiteral("F_Entidade2_Fornecedor_Grupo"), [&](plat::Form& f) {
            auto& g = static_cast<roles::TF_Entidade2_Fornecedor_Grupo&>(f);
            // The supplier row is stored, with the party's code, before the
            // family's form opens.
            EXPECT_EQ(sql("select count(*) from talda_mat.fornecedor where "
                          "codigo_fornecedor = 7701"),
                      "1");
            g.dbeFamilia->setFocus();
            QTest::keyClicks(g.dbeFamilia, QStringLiteral("951"));
            g.dbeFamilia->runExit();
            g.dbeGrupo->setFocus();
            QTest::keyClicks(g.dbeGrupo, QStringLiteral("1"));
            g.dbeGrupo->runExit();
            testsupport::userClick(g.B_Grava);
            EXPECT_EQ(g.modalResult(), plat::mrOk);
        });
        testsupport::userClick(t.Fornecimento->sbInsFamiliaGrupo);
        EXPECT_EQ(grupo.shown.size(), 1u);
        // After the form closes, the tab's own list must stand on the new family without the
        // screen being opened again.
        EXPECT_EQ(t.Fornecimento->qryGrupoFornecedor.fieldByName(QStringLiteral("CODIGO_FAMILIA"))
                      .asInteger(),
                  951);
        // The supplier and its family are already stored, so leaving without saving does not take
        // them back; the query below still finds 7701/951/1.
        saiSemGravar(t);
    });
    EXPECT_EQ(sql("select codigo_fornecedor || '/' || codigo_familia || '/' || codigo_grupo "
                  "from talda_mat.grupo_fornecedor where codigo_familia = 951"),
              "7701/951/1");
}

// Needs no screen: it makes its own database from the demo template and runs the supplier's script
// on top of it. The counts are totals after loading, so they include what the template itself
// holds, and a row added to either one can change them.
TEST(FornecedorDemoTest, TheSupplierDemoLoadsOverTheCollectionsDemo) {
    testsupport::TestDatabase db(testsupport::TestDatabase::Template::Demo);
    testsupport::Conn c = db.connect();
    testsupport::exec(c.get(), testsupport::sourceFile("db/demo/780_demo_fornecedor.sql"));
    EXPECT_EQ(testsupport::exec(c.get(),
                                "select count(*) from talda_ven.layout_arquivo_exp_rec "
                                "where recepcao = 1 and ativo = 1"),
              "1");
    EXPECT_EQ(testsupport::exec(c.get(), "select count(*) from talda_mat.tipo_fornecedor"), "4");
}
