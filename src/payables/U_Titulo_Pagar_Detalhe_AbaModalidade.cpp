// "Modalidade Pagamento" of the payable title detail: the title's payment
// rows, the portfolio value they leave, the defaults of a new row and the
// checks every post of a row runs.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "frame/U_TALDA.h"
#include "payables/TituloPagarHistoricoSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payment/ChecaModalidade.h"
#include "payment/ModalidadeSql.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace payables {

// Sets up the payment rows, their total and the payment history query, then the widgets, and last
// the form that edits a row. Nothing is opened here; AbreModalidades does that. lista_ and its
// DS_TituloPagar must already exist, because the portfolio label and the form are bound to them.
void TF_Titulo_Pagar_Detalhe::criaAbaModalidade() {
    Q_Titulo_Modalidade = std::make_unique<plat::Query>();
    Q_Titulo_Modalidade->setName(QStringLiteral("Q_Titulo_Modalidade"));
    Upd_Titulo_Modalidade = std::make_unique<plat::UpdateSql>();
    payment::PreparaConsultaModalidade(*Q_Titulo_Modalidade, *Upd_Titulo_Modalidade);
    DS_Titulo_Modalidade = std::make_unique<plat::DataSource>(Q_Titulo_Modalidade.get());
    Q_Total_Modalidade = std::make_unique<plat::Query>();
    Q_Total_Modalidade->setName(QStringLiteral("Q_Total_Modalidade"));
    payment::PreparaTotalModalidade(*Q_Total_Modalidade);
    Q_Baixa = std::make_unique<plat::Query>();
    Q_Baixa->setName(QStringLiteral("Q_Baixa"));
    Q_Baixa->sql().setText(sql::baixa());
    sql_baixa = Q_Baixa->sql().text();
    // These three handlers hold the rules of the tab: opening the rows recalculates the title,
    // inserting one fills its defaults, and posting one runs the checks.
    Q_Titulo_Modalidade->afterOpen = [this](plat::DataSet&) { Q_Titulo_ModalidadeAfterOpen(); };
    Q_Titulo_Modalidade->afterInsert = [this](plat::DataSet&) { Q_Titulo_ModalidadeAfterInsert(); };
    Q_Titulo_Modalidade->beforePost = [this](plat::DataSet&) { Q_Titulo_ModalidadeBeforePost(); };

    auto* v = new QVBoxLayout(TabSheet4);
    auto* barra = new QHBoxLayout();
    barra->addWidget(new plat::Label(QStringLiteral("Label_ValorCarteira"),
                                     QStringLiteral("Valor Carteira"), TabSheet4));
    DBText_ValorCarteira = new plat::DBText(QStringLiteral("DBText_ValorCarteira"), TabSheet4);
    // Bound to the title's own data source, so the label follows the VALOR_CARTEIRA that
    // Q_Titulo_ModalidadeAfterOpen writes.
    DBText_ValorCarteira->setDataField(lista_->DS_TituloPagar.get(),
                                       QStringLiteral("VALOR_CARTEIRA"));
    barra->addWidget(DBText_ValorCarteira);
    SpeedButton1 = new plat::SpeedButton(QStringLiteral("SpeedButton1"),
                                         QStringLiteral("Ad&iciona"), TabSheet4);
    SpeedButton2 = new plat::SpeedButton(QStringLiteral("SpeedButton2"),
                                         QStringLiteral("&Modifica"), TabSheet4);
    SpeedButton3 =
        new plat::SpeedButton(QStringLiteral("SpeedButton3"), QStringLiteral("Excl&ui"), TabSheet4);
    for (plat::SpeedButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        barra->addWidget(b);
    barra->addStretch();
    v->addLayout(barra);
    DBGrid3 = new plat::DBGrid(QStringLiteral("DBGrid3"), TabSheet4);
    std::vector<plat::GridColumn> colunas;
    for (const auto& [f, t] :
         {std::pair{"CODIGO_BANCO_MODALIDADE", "Banco"},
          std::pair{"MODALIDADE_PAGAMENTO", "Modalidade"},
          std::pair{"DESCRICAO_MODALIDADE", "Descrição"}, std::pair{"VALOR", "Valor"},
          std::pair{"CODIGO_BANCO_FORNECEDOR", "Banco Fornecedor"},
          std::pair{"CODIGO_AGENCIA_FORNECEDOR", "Agencia Fornecedor"},
          std::pair{"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
          std::pair{"CONTA_CORRENTE_FORNECEDOR", "CC Fornecedor"},
          std::pair{"DIGITO_CONTA_FORNECEDOR", "Dígito"}}) {
        plat::GridColumn col(QString::fromLatin1(f), QString::fromUtf8(t));
        col.readOnly = true;
        colunas.push_back(col);
    }
    DBGrid3->setColumns(std::move(colunas));
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(DS_Titulo_Modalidade.get());
    v->addWidget(DBGrid3, 1);

    SpeedButton1->onClick = [this](QWidget&) { SpeedButton1Click(); };
    SpeedButton2->onClick = [this](QWidget&) { SpeedButton2Click(); };
    SpeedButton3->onClick = [this](QWidget&) { SpeedButton3Click(); };
    DBGrid3->onDblClick = [this](QWidget&) {
        // The button's state is tested here because SpeedButton2Click does not test it.
        if (SpeedButton2->isEnabled())
            SpeedButton2Click();
    };
    auto* popup = new plat::PopupMenu(QStringLiteral("PopupMenuModalidade"), DBGrid3);
    popup->addItem(QStringLiteral("Adiciona1"), QStringLiteral("Ad&iciona"), QStringLiteral("Ins"),
                   [this] { SpeedButton1Click(); });
    popup->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                   QStringLiteral("Enter"), [this] { SpeedButton2Click(); });
    popup->addItem(QStringLiteral("Exclui1"), QStringLiteral("Excl&ui"), QStringLiteral("Ctrl+Del"),
                   [this] { SpeedButton3Click(); });
    plat::attachPopup(DBGrid3, popup);

    // The form reaches the title through these callbacks, so it reads the values as they are at
    // the moment of the call and not copies taken when the tab was built.
    payment::TituloDaModalidade t;
    t.utilizaDevolucao = [this] { return lista_->utiliza_devolucao == 1; };
    t.campo = [this](const char* nome) {
        // findField gives null for a name the title's dataset does not have, and the form then
        // receives an empty Value.
        const plat::Field* f = titulo().findField(QString::fromLatin1(nome));
        return f ? f->value() : plat::Value();
    };
    t.dsTitulo = lista_->DS_TituloPagar.get();
    // A borrowed pointer: Q_Titulo_Modalidade still owns the query, which has to live as long as
    // the form uses it.
    t.linhas = Q_Titulo_Modalidade.get();
    F_Modalidade = plat::Form::create<payment::TF_Titulo_Pagar_Detalhe_Modalidade>(
        this, DS_Titulo_Modalidade.get(), std::move(t));
}

// Reloads the payment rows of the current title. This is more than a read: the open fires
// Q_Titulo_ModalidadeAfterOpen, which can change VALOR_CARTEIRA and save the title.
void TF_Titulo_Pagar_Detalhe::AbreModalidades() {
    plat::Query& q = *Q_Titulo_Modalidade;
    q.close();
    q.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR"))
        .setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    q.open();
}

void TF_Titulo_Pagar_Detalhe::reabreModalidades() {
    AbreModalidades();
    // The returned total is not needed here. The call reads again through Q_Total_Modalidade, the
    // query that the checks before a post are given.
    payment::LeTotalModalidade(*Q_Total_Modalidade, campo("SEQUENCIAL_TITULO_PAGAR").value());
}

// Goods-return mode keeps everything in the return's transaction.
void TF_Titulo_Pagar_Detalhe::salvaTituloAberto() {
    // This path returns without putting the title back in edit, so callers that go on changing it
    // test editando() themselves.
    if (lista_->utiliza_devolucao == 1) {
        Gravar(titulo());
        return;
    }
    // The inherited Grava is a general save, so MainTable is pointed at the title before it runs.
    MainTable = &titulo();
    forms::TF_DetailGrid2::Grava();
    if (!editando())
        titulo().edit();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton1Click() {
    if (!SpeedButton1->isEnabled())
        return;
    if (editando()) {
        // The title goes first because the payment row refers to it by SEQUENCIAL_TITULO_PAGAR.
        // Unlike salvaTituloNovo, this saves a title in edit as well as a new one.
        salvaTituloAberto();
        if (lista_->utiliza_devolucao == 1) {
            Q_Titulo_Modalidade->insert();
            F_Modalidade->showModal();
        } else {
            F_Modalidade->NovoRegistro(*Q_Titulo_Modalidade);
        }
    }
    if (!editando())
        titulo().edit();
    // Reopening recalculates the portfolio value and decides whether another row may still be
    // added.
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton2Click() {
    // Only a title still being inserted is saved beforehand. One that is already stored has the
    // key its rows need.
    if (titulo().state() == plat::DataSet::State::Insert) {
        salvaTituloAberto();
        if (!editando())
            titulo().edit();
    }
    if (lista_->utiliza_devolucao == 1) {
        Q_Titulo_Modalidade->edit();
        F_Modalidade->showModal();
    } else {
        F_Modalidade->AlteraRegistro(*Q_Titulo_Modalidade);
    }
    reabreModalidades();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton3Click() {
    if (!SpeedButton3->isEnabled())
        return;
    if (lista_->utiliza_devolucao == 1) {
        // Reaches the database with the rows' next applied updates.
        Q_Titulo_Modalidade->remove();
        // Only the total is read again. Closing and reopening the rows here would lose the removal
        // that is still waiting to be applied.
        payment::LeTotalModalidade(*Q_Total_Modalidade, campo("SEQUENCIAL_TITULO_PAGAR").value());
        return;
    }
    F_Modalidade->ExcluiRegistro(*Q_Titulo_Modalidade);
    reabreModalidades();
}

// Sums the payments that are not tied to any payment row. It borrows Q_Baixa, the query behind the
// history grid: the query is narrowed, summed, then loaded in full again by abreBaixa and put back
// on the row the user was on.
plat::Currency TF_Titulo_Pagar_Detalhe::SomaPagamentosSemModalidade() {
    plat::Query& q = *Q_Baixa;
    // Zero stands for a query that was closed, so no position is restored at the end. Real record
    // numbers start at 1.
    const int linha = q.active() ? q.recNo() : 0;
    q.close();
    // The marker has to be back in the text before the replacement, since an earlier use of the
    // query may have put something else in its place.
    q.sql().setText(sql_baixa);
    frame::SubstituiTextoSQL(q, QStringLiteral("/*FILTRO*/"),
                             QStringLiteral("AND P.ID_TITULO_PAGAR_MODALIDADE IS NULL"));
    q.paramByName(QStringLiteral("sequencial")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
    // An invalid QTime beside a valid date gives midnight in Qt, so HOJE is the start of the
    // server's day whatever the clock of this machine says.
    q.paramByName(QStringLiteral("HOJE"))
        .setValue(plat::Value(QDateTime(frame::ServerNow().date(), QTime())));
    plat::Currency soma;
    // The history grid does not repaint the narrowed rows while they are summed.
    DBGrid1->setUpdatesEnabled(false);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const plat::Currency bruto = q.fieldByName(QStringLiteral("VALOR_BRUTO")).asCurrency();
        // A reversal takes its amount back out: payments of 100 and 50 with a reversal of 30 add
        // up to 120.
        if (q.fieldByName(QStringLiteral("ESTORNO")).asInteger() != 0)
            soma -= bruto;
        else
            soma += bruto;
    }
    // The history shows every payment again.
    abreBaixa();
    DBGrid1->setUpdatesEnabled(true);
    // The full history may now have fewer rows than when the position was noted, so a number past
    // the end is not used.
    if (linha >= 1 && linha <= q.recordCount())
        q.setRecNo(linha);
    return soma;
}

// Works out what is left to be covered by payment rows each time they are opened. With a net value
// of 1,000 and 200 paid outside any row, a is 800. With 500 launched and 100 of it rejected, b is
// 400. That leaves 400 as the portfolio value, and Adiciona stays enabled.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterOpen() {
    plat::Query& q = *Q_Titulo_Modalidade;
    for (const char* nome : {"VALOR", "VALOR_DOCUMENTO", "VALOR_RECEITA_BRUTA_ACUMULADA",
                             "VALOR_HONORARIO", "VALOR_OUTRAS_ENTIDADES"})
        q.fieldByName(QString::fromLatin1(nome)).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    const plat::Currency a = ValorLiquidoCalculado() - SomaPagamentosSemModalidade();
    plat::Currency b;
    // Both totals are read from the current row, so they can be had only when there is one.
    // Without rows b stays zero.
    if (!q.isEmpty())
        b = q.fieldByName(QStringLiteral("VALOR_TOTAL_LANCADO")).asCurrency() -
            q.fieldByName(QStringLiteral("VALOR_TOTAL_REJEITADO")).asCurrency();
    SpeedButton1->setEnabled(a - b > plat::Currency());
    // A title with DATA_BAIXA filled in keeps its portfolio value. So does one that has rows but
    // nothing left in a.
    if (campo("DATA_BAIXA").isNull() && (q.isEmpty() || a > plat::Currency())) {
        if (!editando())
            titulo().edit();
        const plat::Currency carteira = q.isEmpty() ? a : a - b;
        // The value is held at zero when the rows exceed what is due: with a at 300 and b at 500,
        // the result of -200 is stored as 0.
        campo("VALOR_CARTEIRA")
            .setAsCurrency(carteira < plat::Currency() ? plat::Currency() : carteira);
        Calcula_Valor_Liquido();
        // A title still being inserted is not saved just because its rows were opened; the new
        // values wait for its own save.
        if (titulo().state() == plat::DataSet::State::Edit)
            salvaTituloAberto();
    }
    // findChildren goes down through all levels, so every widget inside tbFavorecido is locked as
    // soon as the title has one payment row, and freed when it has none.
    for (QWidget* w : tbFavorecido->findChildren<QWidget*>())
        w->setEnabled(q.isEmpty());
}

// Fills a new payment row before the user sees it. The key comes from the sequence and the link
// from the title, so the title must already have its number.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeAfterInsert() {
    plat::Query& q = *Q_Titulo_Modalidade;
    auto poe = [&](const char* nome, const plat::Value& v) {
        q.fieldByName(QString::fromLatin1(nome)).setValue(v);
    };
    poe("ID_TITULO_PAGAR_MODALIDADE", static_cast<long long>(frame::NextSequenceValue(
                                          QStringLiteral("TALDA_FIN.SQ_TITULO_PAGAR_MODALIDADE"))));
    poe("SEQUENCIAL_TITULO_PAGAR", campo("SEQUENCIAL_TITULO_PAGAR").value());
    // The code and its description are set separately, so a change to one of these defaults has to
    // be made in the other too.
    poe("MODALIDADE_PAGAMENTO", "01");
    poe("DESCRICAO_MODALIDADE", "Crédito Conta Corrente");
    for (const char* zero :
         {"VALOR_RECEITA_BRUTA_ACUMULADA", "PAGAMENTO_FGTS", "VALOR_OUTRAS_ENTIDADES"})
        poe(zero, 0LL);
    poe("CODIGO_INDICE", 1LL);
    const payment::TotalModalidade t =
        payment::LeTotalModalidade(*Q_Total_Modalidade, campo("SEQUENCIAL_TITULO_PAGAR").value());
    // Suggests the part of the title no row covers yet. With VALOR_ATUALIZADO at 1,000, valorTotal
    // at 600 and valorBaixada at 100, the row starts at 500.
    q.fieldByName(QStringLiteral("VALOR"))
        .setAsCurrency(campo("VALOR_ATUALIZADO").asCurrency() - (t.valorTotal - t.valorBaixada));
    plat::Query tipo;
    tipo.sql().setText(
        QStringLiteral("SELECT /*PRG #4044*/ TIPO_CONTA FROM TALDA_MAT.FORNECEDOR "
                       "WHERE CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR"));
    tipo.paramByName(QStringLiteral("CODIGO_FORNECEDOR"))
        .setValue(campo("CODIGO_FORNECEDOR").value());
    tipo.open();
    // Only a supplier found with TIPO_CONTA equal to "2" gives "2". A missing supplier, an empty
    // field or any other value falls back to "1".
    const bool poupanca =
        !tipo.isEmpty() && tipo.fieldByName(QStringLiteral("TIPO_CONTA")).asString() == "2";
    poe("TIPO_CONTA", poupanca ? "2" : "1");
}

// Gathers what the checks need from the title and the form and leaves the decisions to
// ChecaLinhaModalidade. As the dataset's beforePost handler, it runs for new and changed rows
// alike.
void TF_Titulo_Pagar_Detalhe::Q_Titulo_ModalidadeBeforePost() {
    payment::ContextoModalidade c;
    c.titulo = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // This is the title's VALOR, not the field of the same name in the payment row being posted.
    c.valor = campo("VALOR").asCurrency();
    c.valorAberto = campo("VALOR_ABERTO").asCurrency();
    c.valorAtualizado = campo("VALOR_ATUALIZADO").asCurrency();
    c.valorLiquido = campo("VALOR_LIQUIDO").asCurrency();
    c.total = Q_Total_Modalidade.get();
    // The handler is attached before the form is created. Without a form the layout value and the
    // callbacks are simply left at their defaults.
    if (F_Modalidade) {
        c.leiautePagFor = F_Modalidade->leiaute_pagfor;
        c.focaValor = [this] {
            // A hidden or disabled field cannot take the focus, so the callback does nothing in
            // that case.
            if (F_Modalidade->DBEdit1->isVisible() && F_Modalidade->DBEdit1->isEnabled())
                F_Modalidade->DBEdit1->setFocus();
        };
        c.gravaGradeBoleto = [this] { F_Modalidade->SetaValorCampoBoleto(true); };
        c.focaDescricao = [this] {
            if (F_Modalidade->DBComboBox1->isVisible() && F_Modalidade->DBComboBox1->isEnabled())
                F_Modalidade->DBComboBox1->setFocus();
        };
    }
    payment::ChecaLinhaModalidade(*Q_Titulo_Modalidade, c);
}

}  // namespace payables
