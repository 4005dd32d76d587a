// The slip pages of the modality editor: a bank slip typed or read as its bar
// code or its line, checked, split into the row by the supplier bank's
// bar-code type, and reviewed field by field before the save.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "payment/SeparaCodBarra.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

const QString kAdvertenciaBoleto = QStringLiteral(".:: Advertência ::.");
const QString kInformeBancoBoleto =
    QStringLiteral("Informe o banco do fornecedor/pagamento para continuar!");
// The position in this list is the radio item, the caption put in the layout label and the Tipo
// bound in the layout queries, so reordering it changes which fields are read: 0 is the bar code,
// 1 the typed line.
const QStringList kLeiautesBoleto = {QStringLiteral("Código de Barra"),
                                     QStringLiteral("Linha Digitável")};

// Text made only of blanks counts as no value, just like null, so a column holding "  " still
// sends the clerk to fill it in.
bool semValor(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// The layout rows of a bar-code type, in their order.
std::vector<CampoLeiaute> leCampos(const plat::Value& tipoCodBar, int leiaute) {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "Select /*PRG #6018 */ C.* , MAX(C.posicao + C.tamanho - 1) over() posicao_maxima   From "
        "talda_fin.V_Config_Boleto C  Where C.Id_Tipo_CodBar = :Id_Tipo_CodBar    and Tipo        "
        "     = :Tipo  Order By Ordem"));
    // A null type equals no row in SQL, so the result is then an empty list rather than an error;
    // the caller has to cope with a layout without fields.
    q.paramByName(QStringLiteral("Id_Tipo_CodBar")).setValue(tipoCodBar);
    q.paramByName(QStringLiteral("Tipo")).setValue(plat::Value(static_cast<long long>(leiaute)));
    q.open();
    std::vector<CampoLeiaute> campos;
    for (; !q.eof(); q.next())
        campos.push_back({q.fieldByName(QStringLiteral("DESCRICAO")).asString(),
                          q.fieldByName(QStringLiteral("NOME_CAMPO")).asString().trimmed(),
                          int(q.fieldByName(QStringLiteral("POSICAO")).asInteger()),
                          int(q.fieldByName(QStringLiteral("TAMANHO")).asInteger())});
    return campos;
}

}  // namespace

// Gives a null QDate both when titulo_ has no field reader set and when the title has no issue
// date, so callers test the date before using it.
QDate TF_Titulo_Pagar_Detalhe_Modalidade::emissaoTitulo() const {
    const plat::Value v = titulo_.campo ? titulo_.campo("DATA_EMISSAO") : plat::Value();
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// ---------------------------------------------------------------- building

PaginaBoletoCtl& TF_Titulo_Pagar_Detalhe_Modalidade::criaBoleto(plat::TabSheet* aba,
                                                                PaginaBoleto pagina,
                                                                const char* sufixo,
                                                                const QStringList& n) {
    // n: entry, layout group, layout label, clear button, supplier bank,
    // type edit, type look-up, type label
    PaginaBoletoCtl& p = boletos[pagina];
    // The event handlers receive only this entry, so it carries its own page for the rules that
    // differ from bank to bank.
    p.pagina = pagina;
    p.grupo = new plat::GroupBox(QStringLiteral("grpBoleto") + QString::fromLatin1(sufixo),
                                 QStringLiteral("Pagamento de Títulos (Boletos)"), aba);
    auto* g = new QGridLayout(p.grupo);
    p.bancoFornecedor = new plat::DBEdit(n[4], p.grupo);
    // Every slip page binds its bank edit and its type edit to the same two columns of the one
    // row, so the pages share these values, while the entry and the layout choice belong to each
    // page.
    p.bancoFornecedor->setDataField(ds_, QStringLiteral("CODIGO_BANCO_FORNECEDOR"));
    p.nomeBanco = new plat::Label(QStringLiteral("LblBancoForn") + QString::fromLatin1(sufixo),
                                  QString(), p.grupo);
    p.tipo = new plat::DBEdit(n[5], p.grupo);
    p.tipo->setDataField(ds_, QStringLiteral("ID_TIPO_CODBAR"));
    p.pesquisaTipo = new plat::SpeedButton(n[6], QStringLiteral("..."), p.grupo);
    p.rotuloTipo = new plat::Label(n[7], QString(), p.grupo);
    p.leiaute = new plat::RadioGroup(n[1], QStringLiteral(" Tipo Lay-Out "), p.grupo);
    p.leiaute->setItems(kLeiautesBoleto, 2);
    p.leiaute->setItemIndex(CodigoDeBarra);
    // An empty name in n[2] means a page without this label; code that uses rotuloLeiaute tests
    // the pointer first.
    if (!n[2].isEmpty())
        p.rotuloLeiaute = new plat::Label(n[2], kLeiautesBoleto[0], p.grupo);
    p.entrada = new plat::Edit(n[0], p.grupo);
    p.entrada->setMaxLength(47);
    p.limpa = new plat::SpeedButton(n[3], QStringLiteral("X"), p.grupo);
    p.grade =
        new plat::Panel(QStringLiteral("pnlCamposBoleto") + QString::fromLatin1(sufixo), p.grupo);
    // mostraGrade casts this panel's layout to QGridLayout without a check, so the kind of layout
    // created here must not change alone.
    new QGridLayout(p.grade);

    g->addWidget(new plat::Label(QStringLiteral("lblBancoBoleto") + QString::fromLatin1(sufixo),
                                 QStringLiteral("Banco"), p.grupo),
                 0, 0);
    g->addWidget(p.bancoFornecedor, 0, 1);
    g->addWidget(p.nomeBanco, 0, 2, 1, 2);
    g->addWidget(new plat::Label(QStringLiteral("lblTipoBoleto") + QString::fromLatin1(sufixo),
                                 QStringLiteral("Tipo Cód. Barra"), p.grupo),
                 1, 0);
    g->addWidget(p.tipo, 1, 1);
    g->addWidget(p.pesquisaTipo, 1, 2);
    g->addWidget(p.rotuloTipo, 1, 3);
    g->addWidget(p.leiaute, 2, 0, 1, 4);
    if (p.rotuloLeiaute)
        g->addWidget(p.rotuloLeiaute, 3, 0, 1, 4);
    g->addWidget(p.entrada, 4, 0, 1, 3);
    g->addWidget(p.limpa, 4, 3);
    g->addWidget(p.grade, 5, 0, 1, 4);
    g->setColumnStretch(3, 1);

    // On a tab that already has a grid the group goes into the first row past the used ones,
    // across four columns. Another kind of layout just gets it appended, and a bare tab gets a new
    // vertical layout.
    if (auto* grade = qobject_cast<QGridLayout*>(aba->layout()))
        grade->addWidget(p.grupo, grade->rowCount(), 0, 1, 4);
    else if (aba->layout())
        aba->layout()->addWidget(p.grupo);
    else
        (new QVBoxLayout(aba))->addWidget(p.grupo);
    ligaBoleto(p);
    return p;
}

// The handlers keep the address of the entry in boletos, not a copy, and read its controls when
// the event comes. The entries must therefore stay where they are in memory for as long as the
// controls live.
void TF_Titulo_Pagar_Detalhe_Modalidade::ligaBoleto(PaginaBoletoCtl& p) {
    PaginaBoletoCtl* pp = &p;
    p.entrada->onExit = [this, pp](QWidget&) { SaidaCodigoBoleto(*pp); };
    p.entrada->onKeyDown = [this, pp](QWidget&, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            EnterCodigoBoleto(*pp);
    };
    p.leiaute->onClick = [this, pp](QWidget&) { CliqueLeiauteBoleto(*pp); };
    p.limpa->onClick = [pp](QWidget&) {
        pp->entrada->setText(QString());
        pp->entrada->setFocus();
    };
    p.tipo->onExit = [this, pp](QWidget&) { SaidaTipoCodBar(*pp); };
    p.tipo->onKeyDown = [this, pp](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        // F3 does the same as the look-up button, but only without modifiers and while that button
        // is visible, so hiding the button closes the shortcut too.
        if (key == Qt::Key_F3 && shift == Qt::NoModifier && pp->pesquisaTipo->isVisible()) {
            key = 0;
            PesquisaTipoCodBar(*pp);
        }
    };
    p.pesquisaTipo->onClick = [this, pp](QWidget&) { PesquisaTipoCodBar(*pp); };
    p.bancoFornecedor->onExit = [this, pp](QWidget&) { SaidaBancoFornecedorTT(*pp); };
}

// Prepares the in-memory review grid before the pages, then builds one slip page per bank layout.
// The column order matters: mostraGrade reads the description as column 0 and the value as column
// 1.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaBoletos() {
    Q_Grid.setName(QStringLiteral("Q_Grid"));
    for (const char* c : {"DESCRICAO_CAMPO", "VALOR_CAMPO", "NOME_CAMPO"})
        Q_Grid.addColumn(QString::fromLatin1(c), 200);
    // Records enter the review only while montandoGrade_ is set, that is from
    // MontaGridCamposBoleto; an insert from elsewhere is silently aborted.
    Q_Grid.beforeInsert = [this](plat::DataSet&) {
        if (!montandoGrade_)
            throw plat::SilentAbort();
    };
    // Moving through the review writes the record being left and then the one arrived at into the
    // payment row. The flag holds this back while code moves the cursor itself, otherwise
    // half-filled records would reach the row during a rebuild.
    const auto escreve = [this](plat::DataSet&) {
        if (!montandoGrade_)
            SetaValorCampoBoleto(false);
    };
    Q_Grid.beforeScroll = escreve;
    Q_Grid.afterScroll = escreve;

    // Where the bank's tab has no sub-tab of that name, the slip group goes straight onto the
    // bank's tab.
    const auto pagina = [this](plat::TabSheet* aba, const char* nome) {
        plat::TabSheet* s = subAba(aba, QString::fromLatin1(nome));
        return s ? s : aba;
    };
    // The names are taken by position, n[0] to n[7], so each list needs all eight; a control a
    // page does without is passed as an empty string, not left out.
    criaBoleto(pagina(TabBradesco, "TabSheet_terceiro"), PaginaBoleto::BradescoPagFor, "Brd",
               {"ed_Codigo_Barra", "rg_Linha_Barra", "lb_Linha_Barra", "SpeedButton1", "edBanco",
                "dbtTipoCodBar", "psqTipoCodBar", "lblTipoCodBar"});
    criaBoleto(
        pagina(TabHSBC, "TabLiquidacaoHSBC"), PaginaBoleto::HSBC, "HSBC",
        {"edtCodBarHSBC", "rgTipoLayoutHSBC", "lblCodBarHSBC", "SpeedButton12",
         "dbtCodBancoFornHSBC", "dbtTipoCodBarHSBC", "psqTipoCodBarHSBC", "lblTipoCodBarHSBC"});
    criaBoleto(pagina(TabBrasil, "TabDupBancariaBB"), PaginaBoleto::BancoDoBrasil, "BB",
               {"edtCodBarBB", "rgTipoLayoutBB", "lblCodBarBB", "btnApagaCodBarBB",
                "dbtCodBancoFornBB", "dbtTipoCodBarBB", "psqTipoCodBarBB", "lblTipoCodBarBB"});
    criaBoleto(
        pagina(TabReal, "TabDupBancariaReal"), PaginaBoleto::Real, "Real",
        {"edtCodBarReal", "rgTipoLayoutReal", "lblCodBarReal", "SpeedButton16",
         "dbtCodBancoFornReal", "dbtTipoCodBarReal", "psqTipoCodBarReal", "lblTipoCodBarReal"});
    criaBoleto(pagina(TabUnibanco, "TabDupBancariaUnb"), PaginaBoleto::Unibanco, "Unb",
               {"edtCodBarUnb", "rgTipoLayoutUnb", "lblCodBarUnb", "SpeedButton18",
                "dbtCodBancoFornUnb", "dbtTipoCodBarUnb", "psqTipoCodBarUnb", "lblTipoCodBarUnb"});
    criaBoleto(pagina(TabCitibank, "TabDupBancariaCtb"), PaginaBoleto::Citibank, "Ctb",
               {"edtCodBarCtb", "rgTipoLayoutCtb", "lblCodBarCtb", "SpeedButton20",
                "dbtCodBancoFornCtb", "dbtTipoCodBarCtb", "psqTipoCodBarCtb", "lblTipoCodBarCtb"});
    criaBoleto(
        pagina(TabItau, "TabDupBancariaItau"), PaginaBoleto::Itau, "Itau",
        {"edtCodBarItau", "rgTipoLayoutItau", "lblCodBarItau", "SpeedButton22",
         "dbtCodBancoFornItau", "dbtTipoCodBarItau", "psqTipoCodBarItau", "lblTipoCodBarItau"});
    criaBoleto(pagina(TabSantander, "TabDupBancariaSantander"), PaginaBoleto::Santander,
               "Santander",
               {"edtCodBarSantander", "rgTipoLayoutSantander", "lblCodBarSantander",
                "SpeedButton23", "dbtCodBancoFornSantander", "dbtTipoCodBarSantander",
                "psqTipoCodBarSantander", "lblTipoCodBarSantander"});
    // Its layout group only rebuilds the review: no label of its own.
    criaBoleto(pagina(TabBradescoCNAB240, "TabDupBancariaBradesco"), PaginaBoleto::BradescoCnab240,
               "Bradesco",
               {"edtCodBarBradesco", "rgTipoLayoutBradesco", "", "SpeedButton26",
                "dbtCodBancoFornBradesco", "dbtTipoCodBarBradesco", "psqTipoCodBarbradesco",
                "lblTipoCodBarBradesco"});
    criaBoleto(pagina(TbSSicoob, "TbSDupBancariaSicoob"), PaginaBoleto::Sicoob, "Sicoob",
               {"EdtCodBarraSicoob", "RdGTipoLayoutSicoob", "lblCodBarraSicoob",
                "SpBCodigoBarraSicoob", "DBEdtCodBancoFornSicoob", "DBEdTipoCodBarSicoob",
                "SpBTipoCodigoBarraSicoob", "LblTipoCodigoBarraSicoob"});
    criaBoleto(
        pagina(tabBanrisul, "tabBanrisulTT"), PaginaBoleto::Banrisul, "Banrisul",
        {"edtBanrisulCodBarraTT", "rgpBanrisulTipoLayout", "lblBanrisulCodBarras",
         "btnBanrisulCodBarraLimpa", "edtBanrisulBancoFornecedorTT", "edtBanrisulTipoCodBarraTT",
         "btnBanrisulTipoCodigoBarra", "LblTipoCodigoBarraBanrisul"});
    criaBoleto(pagina(tabSafra, "tabSafraTitulo"), PaginaBoleto::Safra, "Safra",
               {"edtSafraCodBarraTT", "rgpSafraTipoLayout", "lblSafraCodBarras",
                "btnSafraCodBarraLimpa", "edtSafraBancoFornecedorTT", "edtSafraTipoCodBarraTT",
                "btnSafraTipoCodigoBarra", "LblTipoCodigoBarraSafra"});
    criaBoleto(pagina(tabSofisa, "tabSofisaTT"), PaginaBoleto::Sofisa, "Sofisa",
               {"edtSofisaCodBarraTT", "rgpSofisaTipoLayout", "lblSofisaCodBarras",
                "btnSofisaCodBarraLimpa", "edtSofisaBancoFornecedorTT", "edtSofisaTipoCodBarraTT",
                "btnSofisaTipoCodigoBarra", "LblTipoCodigoBarraSofisa"});
}

// ---------------------------------------------------------------- entry

PaginaBoletoCtl* TF_Titulo_Pagar_Detalhe_Modalidade::paginaBoletoAtual() {
    // The page follows from the row's modality bank, not from the tab on screen. The result is
    // null when the row is closed, has no bank, or its bank has no slip page in boletos, so
    // callers must test it.
    plat::DataSet& row = linha();
    if (!row.active())
        return nullptr;
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    if (banco.isNull())
        return nullptr;
    // The bank code alone does not settle the page: leiaute_pagfor takes part in the choice as
    // well.
    const auto it = boletos.find(PaginaBoletoDoBanco(int(banco.asInteger()), leiaute_pagfor));
    return it == boletos.end() ? nullptr : &it->second;
}

// False when the clerk is sent to the supplier bank first: the exit is
// abandoned there, not refused (a refusal would keep the focus here).
bool TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoBoleto(PaginaBoletoCtl& p) {
    const QString texto = p.entrada->text();
    // The supplier bank is demanded only once something was typed, so an empty entry can be left
    // freely.
    if (PaginaExigeBancoFornecedor(p.pagina) && p.bancoFornecedor->text().trimmed().isEmpty() &&
        !texto.trimmed().isEmpty()) {
        plat::messageBox(kInformeBancoBoleto, kAdvertenciaBoleto, plat::MsgType::Warning,
                         plat::Btn::Ok);
        p.bancoFornecedor->setFocus();
        return false;
    }
    // The code is checked only when the row's modality is a slip modality for this page and the
    // entry is not empty; otherwise the exit goes on without a check.
    const bool confere =
        ModalidadeDeBoleto(p.pagina, campo("MODALIDADE_PAGAMENTO").asString()) && !texto.isEmpty();
    if (confere) {
        // A letter throws the conversion error, which refuses the exit too.
        const QString recusa = ChecaCodigoBoleto(texto, p.leiaute->itemIndex());
        if (!recusa.isEmpty()) {
            plat::messageDlg(recusa, plat::MsgType::Error, plat::Btn::Ok);
            // The reason was already shown, so the exception carries no text of its own. Besides
            // refusing the exit it unwinds EnterCodigoBoleto, which therefore never gets to split
            // a refused code.
            throw plat::SilentAbort();
        }
        // This page also stores the whole code in the row, in bar-code form whichever layout was
        // used: a typed line is converted first, a bar code goes in as it is. The row must be in
        // edit mode before the column is set.
        if (p.pagina == PaginaBoleto::Santander) {
            if (!linha().editing())
                linha().edit();
            campo("CODIGO_BARRA_BOLETO")
                .setAsString(p.leiaute->itemIndex() == LinhaDigitavel
                                 ? LinhaDigitavelParaCodBarra(texto)
                                 : texto);
        }
    }
    // Leaving the entry splits only a typed line; a bar code is split on Enter. An empty or unfit
    // text does no harm here, since SetarCodBarraBoleto applies CodigoParaSeparar before it
    // touches the row.
    if (p.leiaute->itemIndex() == LinhaDigitavel)
        SetarCodBarraBoleto();
    return true;
}

// Enter checks as the exit does before it splits: a wrong code confirmed
// with Enter would otherwise reach the row, since the save runs the exits of
// data-aware edits only.
void TF_Titulo_Pagar_Detalhe_Modalidade::EnterCodigoBoleto(PaginaBoletoCtl& p) {
    // The text is taken exactly as SetarCodBarraBoleto takes it, trimmed on one page and raw on
    // the others. Keep the two alike, or Enter would accept a text that the split then ignores.
    const QString texto =
        p.pagina == PaginaBoleto::Citibank ? p.entrada->text().trimmed() : p.entrada->text();
    if (!CodigoParaSeparar(texto))
        return;
    // In layout "Linha Digitável" the exit itself splits a code that passes.
    if (SaidaCodigoBoleto(p) && p.leiaute->itemIndex() != LinhaDigitavel)
        SetarCodBarraBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CliqueLeiauteBoleto(PaginaBoletoCtl& p) {
    const int item = p.leiaute->itemIndex();
    // The item index can be -1 when nothing is selected, which must not be used to index the list.
    if (p.rotuloLeiaute && item >= 0 && item < kLeiautesBoleto.size())
        p.rotuloLeiaute->setText(kLeiautesBoleto[item]);
    // On this page a change of layout runs the supplier bank exit again. That path ends in
    // SaidaTipoCodBar, which rebuilds the review itself, hence the return before the call below.
    if (p.pagina == PaginaBoleto::BradescoPagFor && !semValor(campo("CODIGO_BANCO_FORNECEDOR"))) {
        SaidaBancoFornecedorTT(p);
        return;
    }
    MontaGridCamposBoleto();
}

// ---------------------------------------------------------------- split

void TF_Titulo_Pagar_Detalhe_Modalidade::SetarCodBarraBoleto() {
    // Works on the page that belongs to the row's bank, not on one handed in by the caller. It
    // gives up quietly when there is no such page or the text is not fit to be split.
    PaginaBoletoCtl* p = paginaBoletoAtual();
    if (!p)
        return;
    const QString texto =
        p->pagina == PaginaBoleto::Citibank ? p->entrada->text().trimmed() : p->entrada->text();
    if (!CodigoParaSeparar(texto))
        return;
    QString recusa;
    try {
        const std::vector<CampoLeiaute> campos =
            leCampos(campo("ID_TIPO_CODBAR").value(), p->leiaute->itemIndex());
        // The row is put in edit mode only when the layout has fields to fill, so a type without a
        // layout does not leave the row looking changed.
        if (!campos.empty() && !linha().editing())
            linha().edit();
        recusa = SeparaCodBarra(texto, campos, linha());
    } catch (...) {
        // The split writes straight into the row and may fail partway. The review is rebuilt
        // before the error goes on, so that it shows what the row really holds.
        MontaGridCamposBoleto();
        throw;
    }
    MontaGridCamposBoleto();
    if (!recusa.isEmpty())
        plat::messageDlg(recusa, plat::MsgType::Error, plat::Btn::Ok);
}

// Rebuilds the review from the row's present values, one record per distinct description and
// column of the layout. Without a page or a bar-code type it returns early and the review stays as
// it was.
void TF_Titulo_Pagar_Detalhe_Modalidade::MontaGridCamposBoleto() {
    PaginaBoletoCtl* p = paginaBoletoAtual();
    if (!p || semValor(campo("ID_TIPO_CODBAR")))
        return;
    plat::Query q;
    // Distinct because a layout can list the same description and column more than once, for
    // several pieces of the code; the review needs that column once. NVL lets configuration rows
    // without a type answer to type 0.
    q.sql().setText(
        QStringLiteral("Select /*PRG #6018 */ Distinct C.DESCRICAO, C.NOME_CAMPO   From "
                       "talda_fin.V_Config_Boleto C  Where NVL(C.Id_Tipo_CodBar,0) = "
                       ":Id_Tipo_CodBar    and C.Tipo                  = :Tipo "));
    q.paramByName(QStringLiteral("Id_Tipo_CodBar")).setValue(campo("ID_TIPO_CODBAR").value());
    q.paramByName(QStringLiteral("Tipo"))
        .setValue(plat::Value(static_cast<long long>(p->leiaute->itemIndex())));
    q.open();
    // Must be set before the grid is touched: without it the appends below would be aborted by
    // beforeInsert, and each scroll would write into the row.
    montandoGrade_ = true;
    try {
        // When the layout has no fields the grid stays closed, and mostraGrade then removes the
        // old panels and draws none.
        Q_Grid.close();
        if (!q.isEmpty()) {
            Q_Grid.clear();
            for (; !q.eof(); q.next()) {
                const QString nome =
                    q.fieldByName(QStringLiteral("NOME_CAMPO")).asString().trimmed();
                const QString valor = TextoCampoGrade(linha().fieldByName(nome));
                Q_Grid.append();
                Q_Grid.fieldByName(QStringLiteral("DESCRICAO_CAMPO"))
                    .setAsString(q.fieldByName(QStringLiteral("DESCRICAO")).asString());
                Q_Grid.fieldByName(QStringLiteral("VALOR_CAMPO")).setValue(plat::Value(valor));
                Q_Grid.fieldByName(QStringLiteral("NOME_CAMPO")).setAsString(nome);
                Q_Grid.post();
            }
            Q_Grid.first();
        }
    } catch (...) {
        // The flag must not survive a failure: left set, it would keep moves through the review
        // from reaching the row and would let stray inserts in.
        montandoGrade_ = false;
        throw;
    }
    montandoGrade_ = false;
    mostraGrade(*p);
}

// The review as a panel per field: its description and an edit of its value.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraGrade(PaginaBoletoCtl& p) {
    // deleteLater keeps the old widgets until control is back in the event loop, so an edit whose
    // own event is still running is not destroyed under it. Direct children are enough, as each
    // panel takes its label and edit with it.
    for (QWidget* w :
         p.grade->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->deleteLater();
    if (!Q_Grid.active())
        return;
    auto* g = static_cast<QGridLayout*>(p.grade->widget()->layout());
    // valueAt reads by index and leaves the grid's cursor alone, so drawing the panels sets off no
    // scroll handler.
    for (int i = 0; i < Q_Grid.recordCount(); ++i) {
        const plat::Value descricao = Q_Grid.valueAt(i, 0);
        const plat::Value valor = Q_Grid.valueAt(i, 1);
        auto* painel =
            new plat::Panel(QStringLiteral("pnlCampoBoleto%1").arg(i), p.grade->widget());
        auto* linhaPainel = new QHBoxLayout(painel->widget());
        linhaPainel->addWidget(new plat::Label(QStringLiteral("lblCampoBoleto%1").arg(i),
                                               descricao.toString(), painel->widget()));
        auto* edit = new plat::Edit(QStringLiteral("dbeCampoBoleto%1").arg(i), painel->widget());
        edit->setText(valor.toString());
        // The edit is tied to its record by position only. That holds because a rebuild of the
        // grid is followed by a rebuild of the panels.
        edit->onExit = [this, i, edit](QWidget&) { editaCampoGrade(i, edit->text()); };
        linhaPainel->addWidget(edit, 1);
        g->addWidget(painel, i / 2, i % 2);
    }
}

// Carries an edit from a panel into the grid and from there into the payment row. An index beyond
// the present records, as a leftover edit of a longer review could send, is ignored.
void TF_Titulo_Pagar_Detalhe_Modalidade::editaCampoGrade(int indice, const QString& valor) {
    if (!Q_Grid.active() || indice >= Q_Grid.recordCount())
        return;
    montandoGrade_ = true;
    // Record numbers start at 1 while panel indexes start at 0, so panel 0 edits record 1. The
    // flag is set first because this move would otherwise write the records it passes into the
    // row.
    Q_Grid.setRecNo(indice + 1);
    Q_Grid.edit();
    Q_Grid.fieldByName(QStringLiteral("VALOR_CAMPO")).setValue(plat::Value(valor));
    Q_Grid.post();
    montandoGrade_ = false;
    // The scroll handlers were held back above, so the changed record has to be written
    // explicitly, and only now that it is posted and current.
    SetaValorCampoBoleto(false);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::SetaValorCampoBoleto(bool todosCampos) {
    if (!linha().editing() || !Q_Grid.active() || Q_Grid.isEmpty())
        return;
    const auto escreve = [this] {
        const QString nome = Q_Grid.fieldByName(QStringLiteral("NOME_CAMPO")).asString();
        // A record that names no column has nowhere to go and is skipped.
        if (nome.isEmpty())
            return;
        const QString valor = Q_Grid.fieldByName(QStringLiteral("VALOR_CAMPO")).asString();
        // The review shows an empty column as one blank: it stays empty.
        plat::Field& f = linha().fieldByName(nome);
        if (valor.trimmed().isEmpty())
            f.clear();
        else
            f.setAsString(valor);
    };
    if (!todosCampos) {
        escreve();
        return;
    }
    // Each step of the loop fires the scroll handlers, which would call this method again for
    // single records; the flag keeps it to one write per record.
    montandoGrade_ = true;
    try {
        for (Q_Grid.first(); !Q_Grid.eof(); Q_Grid.next())
            escreve();
        Q_Grid.last();
    } catch (...) {
        montandoGrade_ = false;
        throw;
    }
    montandoGrade_ = false;
}

// ---------------------------------------------------------------- bar-code type

int TF_Titulo_Pagar_Detalhe_Modalidade::BuscaTipoCodBarPadrao(int banco) {
    // Gives the bank's default bar-code type, or 0 when it has none. Should several be marked as
    // default, the order makes the lowest id win.
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG #6018 */ ID_TIPO_CODBAR FROM TALDA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = "
        ":CODIGO_BANCO AND CODIGO_BARRA_PADRAO = 1 ORDER BY ID_TIPO_CODBAR"));
    q.paramByName(QStringLiteral("CODIGO_BANCO"))
        .setValue(plat::Value(static_cast<long long>(banco)));
    q.open();
    return q.isEmpty() ? 0 : int(q.fieldByName(QStringLiteral("ID_TIPO_CODBAR")).asInteger());
}

// Refreshes what depends on the type: its description and the review. Both need the supplier bank,
// so without one the clerk is warned and sent there, and nothing is refreshed.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaTipoCodBar(PaginaBoletoCtl& p) {
    if (semValor(campo("CODIGO_BANCO_FORNECEDOR"))) {
        plat::messageBox(kInformeBancoBoleto, kAdvertenciaBoleto, plat::MsgType::Warning,
                         plat::Btn::Ok);
        p.bancoFornecedor->setFocus();
        return;
    }
    QString descricao;
    try {
        plat::Query q;
        // The type is looked up together with the bank, so a type that belongs to another bank
        // shows an empty description.
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG #6018 */ descricao FROM talda_fin.tipo_codbar WHERE Id_Tipo_CodBar = "
            ":Id_Tipo_CodBar AND Codigo_Banco = :Codigo_Banco"));
        q.paramByName(QStringLiteral("Id_Tipo_CodBar")).setValue(campo("ID_TIPO_CODBAR").value());
        q.paramByName(QStringLiteral("Codigo_Banco"))
            .setValue(campo("CODIGO_BANCO_FORNECEDOR").value());
        q.open();
        if (!q.isEmpty())
            descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
    } catch (const std::exception&) {
        // A type that cannot be read just shows no description.
    }
    p.rotuloTipo->setText(descricao);
    MontaGridCamposBoleto();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaTipoCodBar(PaginaBoletoCtl& p) {
    p.tipo->setFocus();
    if (semValor(campo("CODIGO_BANCO_FORNECEDOR"))) {
        p.bancoFornecedor->setFocus();
        return;
    }
    // The search form is a single shared object, so its query is closed and its text, result
    // column and search mode are all set again before it opens.
    forms::TF_PesquisaGlobal& pg = *forms::F_PesquisaGlobal;
    pg.Query->close();
    pg.Query->sql().setText(
        QStringLiteral("SELECT /*PRG #6018 */ descricao \"Descrição\", id_tipo_codbar \"Código\" \n"
                       "FROM talda_fin.tipo_codbar WHERE Codigo_Banco = :Codigo_Banco \n"
                       "AND descricao Like :WordSearch"));
    pg.Query->paramByName(QStringLiteral("Codigo_Banco"))
        .setValue(campo("CODIGO_BANCO_FORNECEDOR").value());
    // Counts the selected columns from 1: the second is id_tipo_codbar, which goes into the row,
    // while the description in the first only helps the clerk choose.
    pg.ResultField = 2;
    pg.WordSearch = true;
    const plat::Value escolhido = pg.Open();
    // Nothing chosen: leave before edit(), so a cancelled search does not mark the row as being
    // changed.
    if (escolhido.isNull())
        return;
    if (!linha().editing())
        linha().edit();
    campo("ID_TIPO_CODBAR").setValue(escolhido);
    // Setting the column from code does not run the edit's exit, so it is called here to bring the
    // description and the review in line with the new type.
    SaidaTipoCodBar(p);
}

// The supplier bank of a slip page: its name, and the bank's default
// bar-code type when the bank changed or the row has no type yet.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaBancoFornecedorTT(PaginaBoletoCtl& p) {
    const plat::Field& banco = campo("CODIGO_BANCO_FORNECEDOR");
    QString nome;
    if (!banco.isNull())
        nome = frame::LookupValue(QStringLiteral("TALDA_FIN.BANCO"), QStringLiteral("NOME"),
                                  QStringLiteral("CODIGO_BANCO"), QString(), banco.value())
                   .toString();
    if (p.nomeBanco)
        p.nomeBanco->setText(nome);
    // NovoCodBanco remembers the last bank handled, so that a type picked by hand survives another
    // exit with the same bank. With 10 remembered and 20 in the row, the default of 20 is fetched
    // and 20 remembered; the next exit finds 20 equal to 20 and leaves the type alone, unless it
    // is empty.
    if ((!p.bancoFornecedor->text().trimmed().isEmpty() && banco.asFloat() != NovoCodBanco) ||
        semValor(campo("ID_TIPO_CODBAR"))) {
        const int padrao = banco.isNull() ? 0 : BuscaTipoCodBarPadrao(int(banco.asInteger()));
        NovoCodBanco = banco.isNull() ? 0 : banco.asFloat();
        // A bank without a default type leaves the row's type, and its edit mode, untouched.
        if (padrao > 0) {
            if (!linha().editing())
                linha().edit();
            campo("ID_TIPO_CODBAR").setValue(plat::Value(static_cast<long long>(padrao)));
        }
    }
    // Runs whether or not the type changed, since the description depends on the bank too. With no
    // supplier bank in the row, this call is what shows the warning and returns the focus to the
    // bank edit.
    SaidaTipoCodBar(p);
}

}  // namespace payment
