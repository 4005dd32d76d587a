// The tax controls of the modality editor: the INSS payment code with its
// look-up and description, the Unibanco GPS code and document-type lists,
// the fees, reference and IPVA instalment panels, and the "Pagamento de
// FGTS" boxes.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Error.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "frame/U_TALDA.h"
#include "frame/forms/U_PesquisaGlobal.h"
#include "payment/ConsultasFixas.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "ui/Dialogs.h"

namespace payment {

namespace {

const QString kCodigoNaoLocalizado =
    QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");

// The joined description is cut where the row's own read cuts it.
constexpr qsizetype kTamanhoDescricaoInss = 250;

// A zero counts as no code, just like null or blanks, so "0" or "000" starts no look-up and raises
// no message.
bool semCodigo(const plat::Field& f) {
    return f.isNull() || f.asString().trimmed().isEmpty() || f.asFloat() == 0;
}

// F3 in a code edit clicks its look-up button while the clerk can see it.
void ligaF3(plat::DBEdit* edit, plat::SpeedButton* botao, bool sempre) {
    // With sempre set, as for HSBC, F3 works whatever the state of the button; the other edits
    // obey its enabled and hidden flags.
    edit->onKeyDown = [botao, sempre](QWidget&, int& key, Qt::KeyboardModifiers shift) {
        // F3 together with Shift, Ctrl or Alt is left alone, and the key goes on unchanged.
        if (key != Qt::Key_F3 || shift != Qt::NoModifier)
            return;
        if (!sempre && (!botao->isEnabled() || botao->isHidden()))
            return;
        // The key is used up before the click, because the click opens the search and F3 must not
        // be handled a second time afterwards.
        key = 0;
        if (botao->onClick)
            botao->onClick(*botao);
    };
}

// The GPS payment-code list, no word search: a column of the chosen row.
plat::Value PesquisaGps(const QString& sql, int coluna) {
    // The search form is one shared object that keeps the settings of its last caller. Every
    // setting is therefore written here on each call: the INSS look-up, for one, leaves WordSearch
    // on, and this statement has no word to fill in.
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(sql);
    p.ResultField = coluna;
    p.WordSearch = false;
    return p.Open();
}

}  // namespace

// Adds an empty panel at the end of a page and returns it. The panel belongs to pai and has a
// horizontal layout, which criaEditTributo and criaCodigoPagamento rely on when they cast it
// without a test.
plat::Panel* TF_Titulo_Pagar_Detalhe_Modalidade::acrescentaPainel(QWidget* pai,
                                                                  const QString& nome) {
    auto* painel = new plat::Panel(nome, pai);
    auto* h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    // The page's layout decides the place. A grid of 3 rows and 4 columns gets the panel in row 3,
    // counted from zero, across all 4 columns; another layout gets it appended; a page with no
    // layout is given a vertical one.
    if (auto* grade = qobject_cast<QGridLayout*>(pai->layout()))
        grade->addWidget(painel, grade->rowCount(), 0, 1, qMax(1, grade->columnCount()));
    else if (pai->layout())
        pai->layout()->addWidget(painel);
    else
        (new QVBoxLayout(pai))->addWidget(painel);
    return painel;
}

// Appends a caption and an edit bound to coluna. Several calls on one panel place their pairs side
// by side from left to right, which is how criaFgts builds its deposit fields.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaEditTributo(plat::Panel* painel, const QString& rotulo,
                                                         const QString& edit,
                                                         const QString& legenda,
                                                         const char* coluna) {
    auto* h = static_cast<QHBoxLayout*>(painel->layout());
    h->addWidget(new plat::Label(rotulo, legenda, painel));
    auto* e = new plat::DBEdit(edit, painel);
    e->setDataField(ds_, QString::fromLatin1(coluna));
    h->addWidget(e);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaTributos() {
    // When the bank has no such sub-tab the controls go on the bank's tab itself, so the callers
    // below need no null test for a missing sub-tab.
    const auto pagina = [this](plat::TabSheet* aba, const char* nome) {
        plat::TabSheet* p = subAba(aba, QString::fromLatin1(nome));
        return p ? p : aba;
    };
    criaCodigoPagamento(
        pagina(TabHSBC, "TabCreditoHSBC"),
        {"pnlCodigoPagamentoHSBC", "lblCodPagamentoHSBC", "DBEdit11", "SpeedButton9", "DBText4"},
        true);

    // Itaú and Bradesco "CNAB 240": the INSS code, reference and fees are
    // tax panels shown by code.
    const struct {
        plat::TabSheet* pagina;
        const char* sufixo;
        // The names go by position into criaCodigoPagamento: panel, caption, edit, look-up button,
        // description. The lists of the second table follow the same order.
        QStringList codigo;
    } porPapel[] = {
        {pagina(TabItau, "TabTributoItau"),
         "Itau",
         {"pnlCodigoPagamento", "lblCodPagamentoItau", "dbtCodigoPagamentoItau",
          "psqCodigoPagamentoItau", "lblCodigoPagamentoItau"}},
        {pagina(TabBradescoCNAB240, "TabTributoBradesco"),
         "Bradesco",
         {"pnlCodigoPagamentoBradesco", "lblCodPagamentoBradesco", "dbtCodigoPagamentoBradesco",
          "psqCodigoPagamentoBradesco", "DBText22"}},
    };
    // Each page gets its panels in the order code, reference, fees, and the same order is kept in
    // paineisTributo.
    for (const auto& b : porPapel) {
        const QString sufixo = QString::fromLatin1(b.sufixo);
        criaCodigoPagamento(b.pagina, b.codigo, false);
        plat::Panel* referencia = acrescentaPainel(b.pagina, "pnlNumReferencia" + sufixo);
        criaEditTributo(referencia, "lblNumReferencia" + sufixo, "dbeNumReferencia" + sufixo,
                        QStringLiteral("Nº Referência"), "NUMERO_REFERENCIA_TRIBUTO");
        plat::Panel* honorario = acrescentaPainel(b.pagina, "pnlHonorario" + sufixo);
        criaEditTributo(honorario, "lblHonorario" + sufixo, "dbeHonorario" + sufixo,
                        QStringLiteral("Valor Honorário"), "VALOR_HONORARIO");
        auto& paineis = paineisTributo[b.pagina];
        // criaCodigoPagamento returns nothing, so its panel is found again by name; this only
        // works after that call has created it.
        paineis.push_back(dynamic_cast<plat::Panel*>(findChild<QWidget*>(b.codigo[0])));
        paineis.push_back(referencia);
        paineis.push_back(honorario);
    }

    // Banrisul, Sofisa and Sicoob: the reference and the INSS code, shown
    // by code control by control.
    const struct {
        plat::TabSheet* pagina;
        QStringList referencia;  // panel, caption, edit
        QStringList codigo;
    } porControle[] = {
        {pagina(tabBanrisul, "tabBanrisulTributo"),
         {"pnlBanrisulTributoReferencia", "lblBanrisulTributoNumeroReferencia",
          "edtBanrisulTributoNumeroReferencia"},
         {"pnlBanrisulTributoCodPagamento", "lblBanrisulTributoCodPagamento",
          "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento",
          "ettBanrisulTributoCodPagamento"}},
        {pagina(tabSofisa, "tabSofisaTributo"),
         {"pnlSofisaTributoReferencia", "lblSofisaTributoNumeroReferencia",
          "edtSofisaTributoNumeroReferencia"},
         {"pnlSofisaTributoCodPagamento", "lblSofisaTributoCodPagamento",
          "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
          "ettSofisaTributoCodPagamento"}},
        {pagina(TbSSicoob, "TbSTributoSicoob"),
         {"PnlNumReferenciaSicoob", "LblNumReferenciaSicoob", "Edt_NumReferenciaSicoob"},
         {"PnlCodigoPagamentoSicoob", "LblCodigoPagamentoSicoob", "Edt_CodigoPagamentoSicoob",
          "SpBCodigoPagamentoSicoob", "DBText25"}},
    };
    // Here the reference comes above the code, the reverse of the loop before, and nothing is
    // entered in paineisTributo.
    for (const auto& b : porControle) {
        plat::Panel* referencia = acrescentaPainel(b.pagina, b.referencia[0]);
        criaEditTributo(referencia, b.referencia[1], b.referencia[2],
                        QStringLiteral("Nº Referência (Tributo)"), "NUMERO_REFERENCIA_TRIBUTO");
        criaCodigoPagamento(b.pagina, b.codigo, false);
    }

    plat::Panel* parcela = acrescentaPainel(pagina(TabReal, "TabIpvaReal"), "pnlParcelaIpvaReal");
    criaEditTributo(parcela, QStringLiteral("lblParcelaIpvaReal"),
                    QStringLiteral("dbeParcelaIpvaReal"), QStringLiteral("Parcela"),
                    "NUMERO_PARCELA_NOTIFICACAO");

    criaGpsUnibanco();
    // A null suffix gives the check box alone. The sub-tabs for bills and taxes with a bar code
    // pass one, which adds the deposit fields and ends their control names.
    criaFgts(pagina(TabBrasil, "TabDupBancariaBB"), "ckPagFGTSBB", nullptr);
    criaFgts(pagina(TabReal, "TabDupBancariaReal"), "ckPagFGTSReal", nullptr);
    criaFgts(pagina(TbSSicoob, "TbSContasTributosComCodigoBarrasSicoob"), "CkBPgtoFGTSSicoob",
             "Sicoob");
    criaFgts(pagina(tabSofisa, "tabSofisaContasTributosComCodigoBarras"), "cxDBCheckBox1",
             "Sofisa");
    criaFgts(pagina(tabBanrisul, "tabBanrisulContasTributosComCodigoBarras"), "cxDBCheckBox2",
             "Banrisul");
}

// Builds the code edit, its look-up button and the description on one line. The hsbc flag changes
// three things: the caption, the routine run on leaving the edit, and whether F3 ignores the
// button's state.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaCodigoPagamento(plat::TabSheet* pagina,
                                                             const QStringList& nomes, bool hsbc) {
    plat::Panel* painel = acrescentaPainel(pagina, nomes[0]);
    auto* h = static_cast<QHBoxLayout*>(painel->layout());
    h->addWidget(new plat::Label(
        nomes[1],
        hsbc ? QStringLiteral("Código Pagamento INSS") : QStringLiteral("Código Pagamento"),
        painel));
    auto* codigo = new plat::DBEdit(nomes[2], painel);
    codigo->setDataField(ds_, QStringLiteral("CODIGO_PARAMETRO_PAG_INSS"));
    auto* botao = new plat::SpeedButton(nomes[3], QStringLiteral("..."), painel);
    auto* descricao = new plat::DBText(nomes[4], painel);
    descricao->setDataField(ds_, QStringLiteral("DESCRICAO_PARAMETRO_PAG_INSS"));
    h->addWidget(codigo);
    h->addWidget(botao);
    // The stretch of 1 gives the description the spare width, so the edit and button stay together
    // at the left.
    h->addWidget(descricao, 1);
    if (hsbc)
        codigo->onExit = [this](QWidget&) { SaidaCodigoPagamentoHsbc(); };
    else
        codigo->onExit = [this](QWidget&) { SaidaCodigoPagamentoInss(); };
    // The search gets the edit itself because it finishes by running that edit's onExit, which
    // differs between HSBC and the others.
    botao->onClick = [this, codigo](QWidget&) { PesquisaCodigoPagamentoInss(codigo); };
    ligaF3(codigo, botao, hsbc);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaGpsUnibanco() {
    plat::TabSheet* pagina = subAba(TabUnibanco, QStringLiteral("TabTributoUnb"));
    // Unlike the pages in criaTributos there is no fallback here: without the sub-tab neither the
    // edits nor their buttons are built.
    if (!pagina)
        return;
    // Builds one line of caption, edit and button and hands back the button, so that each call
    // below can attach its own look-up.
    const auto cria = [&](const char* painel, const char* rotulo, const QString& legenda,
                          const char* edit, const char* coluna, const char* botao) {
        plat::Panel* p = acrescentaPainel(pagina, QString::fromLatin1(painel));
        criaEditTributo(p, QString::fromLatin1(rotulo), QString::fromLatin1(edit), legenda, coluna);
        auto* b = new plat::SpeedButton(QString::fromLatin1(botao), QStringLiteral("..."), p);
        p->layout()->addWidget(b);
        // criaEditTributo returns nothing, so the edit is found by name inside the new panel. The
        // button has no onClick yet at this point; that works because ligaF3 reads the handler
        // when the key is pressed.
        ligaF3(dynamic_cast<plat::DBEdit*>(p->findChild<QWidget*>(QString::fromLatin1(edit))), b,
               false);
        return b;
    };
    cria("pnlCodReceitaUnb", "lblCodReceitaUnb", QStringLiteral("Código Pagamento GPS"),
         "dbeCodReceitaUnb", "CODIGO_RECEITA_TRIBUTO", "psqCodPagGPSUnb")
        ->onClick = [this](QWidget&) { psqCodPagGPSUnbClick(); };
    cria("pnlTipoDocumentoTribUnb", "lblTipoDocUnb", QStringLiteral("Tipo Documento"),
         "dbeTipoDocUnb", "TIPO_DOCUMENTO", "psqTipoDocUnb")
        ->onClick = [this](QWidget&) { psqTipoDocUnbClick(); };
}

void TF_Titulo_Pagar_Detalhe_Modalidade::criaFgts(plat::TabSheet* pagina, const char* caixa,
                                                  const char* sufixo) {
    // The panel's name comes from the box's name, so "ckPagFGTSBB" stands in "pnlckPagFGTSBB".
    plat::Panel* p = acrescentaPainel(pagina, QStringLiteral("pnl") + QString::fromLatin1(caixa));
    auto* box =
        new plat::DBCheckBox(QString::fromLatin1(caixa), QStringLiteral("Pagamento de FGTS"), p);
    box->setDataField(ds_, QStringLiteral("PAGAMENTO_FGTS"));
    // PagamentoFgtsClick compares the field with 1, so this value and that test must change
    // together.
    box->valueChecked = QStringLiteral("1");
    box->valueUnchecked = QStringLiteral("0");
    box->onClick = [this](QWidget&) { PagamentoFgtsClick(); };
    p->layout()->addWidget(box);
    if (!sufixo)
        return;
    // The utility sub-tabs carry the deposit's own fields beside the box.
    const QString s = QString::fromLatin1(sufixo);
    criaEditTributo(p, "lblIdFgts" + s, "dbeIdFgts" + s, QStringLiteral("Identificador FGTS"),
                    "ID_FGTS");
    criaEditTributo(p, "lblLacreConectSocial" + s, "dbeLacreConectSocial" + s,
                    QStringLiteral("Lacre Conect. Social"), "NUMERO_LACRE_CONECT_SOCIAL");
    criaEditTributo(p, "lblDigLacreConectSocial" + s, "dbeDigLacreConectSocial" + s,
                    QStringLiteral("Dígito"), "DIGITO_LACRE_CONECT_SOCIAL");
}

// ---------------------------------------------------------------- INSS code

// The typed code becomes the stored identifier; an unknown code leaves the
// row without one.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoPagamentoInss() {
    plat::DataSet& row = linha();
    if (!row.active() || !row.editing())
        return;
    const plat::Field& codigo = campo("CODIGO_PARAMETRO_PAG_INSS");
    // With no code typed, the identifier and the description stay as they were.
    if (semCodigo(codigo))
        return;
    const int64_t valor = codigo.asInteger();
    plat::Query q;
    // Only the query stands inside the try, so an error while the row's own fields are set below
    // still reaches the caller.
    try {
        q.sql().setText(
            QStringLiteral("SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM "
                           "TALDA_RH.PARAMETRO_PAGAMENTO_INSS  WHERE CODIGO = "
                           ":CODIGO_PARAMETRO_PAG_INSS"));
        q.paramByName(QStringLiteral("CODIGO_PARAMETRO_PAG_INSS")).setAsInteger(valor);
        q.open();
    } catch (const plat::DbError&) {
        // The row keeps the typed code; the save's own checks still run.
        return;
    }
    // The code itself stays in the row so the clerk can correct it. The identifier and the
    // description go, otherwise they would still belong to an earlier code.
    if (q.isEmpty()) {
        plat::messageDlg(kCodigoNaoLocalizado, plat::MsgType::Error, plat::Btn::Ok);
        campo("ID_PARAMETRO_PAGAMENTO_INSS").clear();
        campo("DESCRICAO_PARAMETRO_PAG_INSS").clear();
        return;
    }
    // The identifier and the description come from the same record, the first one if several carry
    // the code.
    campo("ID_PARAMETRO_PAGAMENTO_INSS")
        .setValue(q.fieldByName(QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS")).value());
    // A description of 300 characters, for instance, is stored as its first 250.
    campo("DESCRICAO_PARAMETRO_PAG_INSS")
        .setAsString(
            q.fieldByName(QStringLiteral("DESCRICAO")).asString().left(kTamanhoDescricaoInss));
}

// HSBC's edit says nothing of an unknown code: the description empties and
// the identifier stays.
void TF_Titulo_Pagar_Detalhe_Modalidade::SaidaCodigoPagamentoHsbc() {
    plat::DataSet& row = linha();
    if (!row.active() || !row.editing())
        return;
    const plat::Field& codigo = campo("CODIGO_PARAMETRO_PAG_INSS");
    if (semCodigo(codigo))
        return;
    const plat::Value chave(static_cast<long long>(codigo.asInteger()));
    const QString tabela = QStringLiteral("TALDA_RH.PARAMETRO_PAGAMENTO_INSS");
    // A database error ends the look-up without a message, as it does in SaidaCodigoPagamentoInss.
    try {
        // The description is always written, empty when the code is unknown, so the text shown
        // never belongs to another code.
        const plat::Value descricao = frame::LookupValue(
            tabela, QStringLiteral("DESCRICAO"), QStringLiteral("CODIGO"), QString(), chave);
        campo("DESCRICAO_PARAMETRO_PAG_INSS")
            .setAsString(descricao.isNull() ? QString()
                                            : descricao.toString().left(kTamanhoDescricaoInss));
        const plat::Value id =
            frame::LookupValue(tabela, QStringLiteral("ID_PARAMETRO_PAGAMENTO_INSS"),
                               QStringLiteral("CODIGO"), QString(), chave);
        // The identifier is replaced only when one was found, which is the difference from
        // SaidaCodigoPagamentoInss.
        if (!id.isNull())
            campo("ID_PARAMETRO_PAGAMENTO_INSS").setValue(id);
    } catch (const plat::DbError&) {
    }
}

// Lets the clerk pick a code by words of its description, then treats the pick as if it had been
// typed in the edit.
void TF_Titulo_Pagar_Detalhe_Modalidade::PesquisaCodigoPagamentoInss(plat::DBEdit* codigo) {
    codigo->setFocus();
    forms::TF_PesquisaGlobal& p = *forms::F_PesquisaGlobal;
    p.Query->close();
    p.Query->sql().setText(
        QStringLiteral("SELECT /*PRG #6018 */ codigo \"Código\", substr(descricao,1,250) "
                       "\"Descrição\"  \nFROM TALDA_RH.PARAMETRO_PAGAMENTO_INSS WHERE \n"
                       "descricao Like :WordSearch"));
    // Columns are counted from one: 1 is the code, which is what gets stored below.
    p.ResultField = 1;
    p.WordSearch = true;
    const plat::Value escolhido = p.Open();
    // A null value means nothing was picked. The row is tested as well, because the field may only
    // be set while the row is being edited.
    if (escolhido.isNull() || !linha().editing())
        return;
    // Setting the field does not leave the edit, so its exit routine is called by hand; without
    // that call the identifier and the description would not follow the new code.
    campo("CODIGO_PARAMETRO_PAG_INSS").setValue(escolhido);
    if (codigo->onExit)
        codigo->onExit(*codigo);
}

// ---------------------------------------------------------------- Unibanco GPS

void TF_Titulo_Pagar_Detalhe_Modalidade::psqCodPagGPSUnbClick() {
    if (QWidget* e = findChild<QWidget*>(QStringLiteral("dbeCodReceitaUnb")))
        e->setFocus();
    // A statement set in SQL_TipoDocUnb goes before the built-in one. Both Unibanco look-ups run
    // the same list and differ only in the column they take, 1 for the code here and 3 for the
    // document type below.
    const plat::Value v =
        PesquisaGps(SQL_TipoDocUnb.isEmpty() ? SqlTipoDocUnb() : SQL_TipoDocUnb, 1);
    if (!v.isNull() && linha().editing())
        campo("CODIGO_RECEITA_TRIBUTO").setAsString(v.toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqTipoDocUnbClick() {
    if (QWidget* e = findChild<QWidget*>(QStringLiteral("dbeTipoDocUnb")))
        e->setFocus();
    // Only the document type is stored; the payment code of the chosen row is not copied with it.
    const plat::Value v =
        PesquisaGps(SQL_TipoDocUnb.isEmpty() ? SqlTipoDocUnb() : SQL_TipoDocUnb, 3);
    if (!v.isNull() && linha().editing())
        campo("TIPO_DOCUMENTO").setAsString(v.toString());
}

// ---------------------------------------------------------------- FGTS

// A new FGTS payment is a company's: the contributor is a CNPJ.
void TF_Titulo_Pagar_Detalhe_Modalidade::PagamentoFgtsClick() {
    plat::DataSet& row = linha();
    if (!row.active() || !row.editing())
        return;
    const plat::Field& fgts = campo("PAGAMENTO_FGTS");
    // Restricted to a row being inserted, so ticking the box on a stored payment keeps its
    // contributor type. Unticking the box does not take the "2" back.
    if (inserindo() && !fgts.isNull() && fgts.asInteger() == 1)
        campo("TIPO_CONTRIBUINTE").setAsString(QStringLiteral("2"));
    // Runs for a tick and for an untick, on new and on stored rows, since the visible panels may
    // depend on the box.
    MostraPaineisModalidade();
}

}  // namespace payment
