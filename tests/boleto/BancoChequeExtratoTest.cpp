// The cheque print positions of a bank, edited in small dialogs over the bank
// row, and the statement texts mapped to bank histories.
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "BancoFixture.h"
#include "boleto/ChequePosicao.h"
#include "boleto/U_Banco_Detalhe_Extrato_Bancario.h"
#include "boleto/U_Detalhe_Banco_Cheque_Ano.h"
#include "boleto/U_Detalhe_Banco_Cheque_Vencimento.h"

using bancotest::BancoTest;
using boleto::TF_Banco_Detalhe;
using boleto::TF_Banco_Detalhe_Extrato_Bancario;
using boleto::TF_Cheque_Posicao;
using testsupport::ScriptedDialogs;
using testsupport::ScriptedModalDriver;

namespace {

struct Posicao {
    const char* formulario;
    const char* titulo;
    const char* campo;
};

const Posicao kPosicoes[] = {
    {"F_Detalhe_Banco_Cheque_Valores", "Detalhes do Valor...", "VALOR"},
    {"F_Detalhe_Banco_Cheque_Extenso", "Detalhes do Extenso 1...", "EXTENSO1"},
    {"F_Detalhe_Banco_Cheque_Extenso2", "Detalhes do Extenso 2...", "EXTENSO2"},
    {"F_Detalhe_Banco_Cheque_Nominal", "Detalhes do Nominal...", "NOMINAL"},
    {"F_Detalhe_Banco_Cheque_Data", "Detalhes da Cidade e Data...", "DATA"},
    {"F_Detalhe_Banco_Cheque_Ano", "Detalhes do Ano...", "ANO"},
    {"F_Detalhe_Banco_Cheque_Vencimento", "Detalhes Vencimento", "VENCIMENTO"},
};

plat::Button* botaoDe(TF_Banco_Detalhe& e, int i) {
    plat::Button* botoes[] = {e.b_valor,  e.b_extenso1, e.b_extenso2,  e.b_nominal,
                              e.b_cidade, e.b_ano,      e.btVencimento};
    return botoes[i];
}

class BancoChequeExtratoTest : public BancoTest {
  protected:
    TF_Banco_Detalhe_Extrato_Bancario& extrato() {
        return *editor().F_Banco_Detalhe_Extrato_Bancario;
    }
    std::string posicoes() {
        return sql(
            "select concat_ws(',', linha_valor, coluna_valor, linha_extenso1, "
            "coluna_extenso1, linha_extenso2, coluna_extenso2, linha_nominal, coluna_nominal, "
            "linha_data, coluna_data, linha_ano, coluna_ano, linha_vencimento, "
            "coluna_vencimento, ano_quantidade_casas, descricao_vencimento) "
            "from talda_fin.banco where codigo_banco = 237");
    }
    std::string mapeamentos() {
        return sql(
            "select coalesce(string_agg(concat_ws(':', historico_correspondente, "
            "codigo_historico_bancario, codigo_historico_bancario_deb, atualiza_extrato, "
            "forma_busca_hist_bancario), ',' order by id_histor_conciliacao_extrato), '') "
            "from talda_fin.historico_conciliacao_extrato where codigo_banco = 237");
    }
};

}  // namespace

TEST_F(BancoChequeExtratoTest, EachPositionTypedAndLeftWithSairReachesTheBankRowAndIsSavedWithIt) {
    ScriptedModalDriver driver;
    for (const Posicao& p : kPosicoes) {
        driver.on(p.formulario, [&](plat::Form& f) {
            ativa(f);
            auto& d = static_cast<TF_Cheque_Posicao&>(f);
            EXPECT_EQ(d.caption(), p.titulo);
            if (QString(p.campo) != "VENCIMENTO") {
                EXPECT_EQ(f.activeControl(), d.SpinLinha);
            }
            digita(d.SpinLinha, "3");
            QTest::keyClick(d.SpinLinha, Qt::Key_Up);
            digita(d.SpinColuna, QString::number(10 + std::strlen(p.campo)));
            d.B_Sair->click();  // the focus never left the column
        });
    }
    driver.on("F_Detalhe_Banco_Cheque_Ano", [&](plat::Form& f) {
        ativa(f);
        auto& d = static_cast<boleto::TF_Detalhe_Banco_Cheque_Ano&>(f);
        EXPECT_EQ(d.cbCaracteres->items(), (QStringList{"4 - AAAA", "2 - AA"}));
        EXPECT_EQ(d.cbCaracteres->text(), "4 - AAAA");
        d.cbCaracteres->setCurrentIndex(1);
        emit d.cbCaracteres->activated(1);
        digita(d.SpinLinha, "4");
        digita(d.SpinColuna, "13");
        d.B_Sair->click();
    });
    driver.on("F_Detalhe_Banco_Cheque_Vencimento", [&](plat::Form& f) {
        ativa(f);
        auto& d = static_cast<boleto::TF_Detalhe_Banco_Cheque_Vencimento&>(f);
        EXPECT_EQ(d.edtDescricao->text(), "BOM PARA ");
        digita(d.SpinLinha, "4");
        digita(d.SpinColuna, "20");
        digita(d.edtDescricao, "PARA ");
        d.B_Sair->click();
    });
    editaBanco(driver, 237, [&](TF_Banco_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabCheque);
        for (int i = 0; i < 7; ++i)
            botaoDe(e, i)->click();
        EXPECT_EQ(lista->Q_Banco.fieldByName("COLUNA_NOMINAL").asInteger(), 17);
        e.B_Grava->click();
    });
    EXPECT_EQ(posicoes(), "4,15,4,18,4,18,4,17,4,14,4,13,4,20,2,PARA ");
}

TEST_F(BancoChequeExtratoTest, PositionsChangedAndNotSavedAreDiscardedWithTheBankRow) {
    const std::string antes = posicoes();
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Dados alterados. Deseja gravar o registro?", plat::mrNo);
    driver.on("F_Detalhe_Banco_Cheque_Valores", [&](plat::Form& f) {
        ativa(f);
        auto& d = static_cast<TF_Cheque_Posicao&>(f);
        digita(d.SpinLinha, "9");
        d.B_Sair->click();
    });
    editaBanco(driver, 237, [&](TF_Banco_Detalhe& e) {
        e.b_valor->click();
        EXPECT_EQ(lista->Q_Banco.fieldByName("LINHA_VALOR").asInteger(), 9);
        e.closeForm();
    });
    EXPECT_EQ(posicoes(), antes);
    EXPECT_EQ(lista->Q_Banco.fieldByName("LINHA_VALOR").asInteger(), 0);
}

TEST_F(BancoChequeExtratoTest, AMappingNeedsItsTextAndHistoriesOfTheirKind) {
    ScriptedModalDriver driver;
    ScriptedDialogs dialogs;
    dialogs.expect("Campo descrição precisa ser preenchido.", plat::mrOk);
    dialogs.expect("Histórico Bancário não é do tipo 'Débito'.", plat::mrOk);
    dialogs.expect("Histórico Bancário Inexistente.", plat::mrOk);
    dialogs.expect("Histórico Bancário não é do tipo 'Crédito'.", plat::mrOk);
    int vez = 0;
    driver.on("F_Banco_Detalhe_Extrato_Bancario", [&](plat::Form& f) {
        ativa(f);
        TF_Banco_Detalhe_Extrato_Bancario& x = extrato();
        EXPECT_TRUE(x.chkAtualizaExtrato->isChecked());
        EXPECT_EQ(x.rgFormaBusca->itemIndex(), 0);
        if (vez++ == 0) {
            // Neither history, and no text at first.
            testsupport::userClick(x.B_Grava);
            EXPECT_TRUE(f.isVisible());
            digita(x.DBEdit1, "ted recebida");
            x.B_Grava->click();
            return;
        }
        digita(x.DBEdit1, "tarifa doc");
        digita(x.DBEdit3, "10");  // a credit history
        x.DBEdit2->setFocus();
        EXPECT_EQ(f.activeControl(), x.DBEdit3);
        digita(x.DBEdit3, "77");  // none
        x.DBEdit2->setFocus();
        EXPECT_EQ(f.activeControl(), x.DBEdit3);
        digita(x.DBEdit3, "12");
        x.DBEdit2->setFocus();
        EXPECT_EQ(x.DBText2->text(), "Tarifa de Cobrança");
        digita(x.DBEdit2, "12");  // a debit history as credit
        x.DBEdit1->setFocus();
        EXPECT_EQ(f.activeControl(), x.DBEdit2);
        digita(x.DBEdit2, "");
        x.rgFormaBusca->findChild<QRadioButton*>("rgFormaBusca_1")->click();
        x.chkAtualizaExtrato->click();
        x.B_Grava->click();
    });
    editaBanco(driver, 237, [&](TF_Banco_Detalhe& e) {
        e.PageControl1->setActivePage(e.TabExtrato);
        e.b_adiciona->click();
        e.b_adiciona->click();
        EXPECT_EQ(e.Q_HistConcBanco.recordCount(), 2);
        e.closeForm();
    });
    EXPECT_FALSE(dialogs.pending());
    EXPECT_EQ(mapeamentos(), "TED RECEBIDA:1:0,TARIFA DOC:12:0:1");
}
