// Which sub-tab and panels a paying bank's tab shows for the row's modality
// code: the sub-tabs are built here, what each code shows is the data of
// VisaoDaModalidade, and the favoured party's defaults follow.
#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>

#include "payment/PaineisModalidade.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace payment {

namespace {

// One bank's set of sub-tabs. The tab is a pointer to member because the table is built once for
// the program, while the tabs belong to each form; criaSubAbas resolves it with this->*s.aba.
struct SubAbas {
    plat::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::*aba;
    const char* controle;
    std::vector<std::pair<const char*, const char*>> paginas;  // name, caption
};

// These captions hold accented UTF-8 text, which is why criaSubAbas converts them with fromUtf8,
// while the control names go through fromLatin1.
const char* const kAbaCredito = "Crédito em Conta Corrente";
const char* const kAbaBoleto = "Pagamento de Títulos (Boletos)";
const char* const kAbaArrecadacao = "Contas e Tributos com Código de Barras";
const char* const kAbaTributo = "Tributos e Impostos SEM código de barras";
const char* const kAbaIpva = "IPVA";

// The page names are keys: subAba finds a page by its exact name, and criaSubAbas reads from the
// name whether the page gets tax panels. Renaming one here changes both. Pages appear in the order
// listed. HSBC's tab and Bradesco's PAGFOR tab have no row, so no sub-tabs are made for them here.
const SubAbas kSubAbas[] = {
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabBrasil,
     "pgFormaLancBB",
     {{"TabCreditoCCBB", kAbaCredito},
      {"TabDupBancariaBB", kAbaBoleto},
      {"TabTributoBB", kAbaTributo}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabSantander,
     "pgFormaLancSantander",
     {{"TabCreditoCCSantander", kAbaCredito},
      {"TabDupBancariaSantander", kAbaBoleto},
      {"TabContasTributosComCodigoBarrasSantander", kAbaArrecadacao},
      {"TabTributoSantander", kAbaTributo},
      {"TabIpvaSantander", kAbaIpva}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabItau,
     "pgFormaLancItau",
     {{"TabDupBancariaItau", kAbaBoleto},
      {"TabTributoItau", kAbaTributo},
      {"TabIpvaItau", kAbaIpva}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabReal,
     "pgFormaLancReal",
     {{"TabCreditoCCReal", kAbaCredito},
      {"TabDupBancariaReal", kAbaBoleto},
      {"TabTributoReal", kAbaTributo},
      {"TabIpvaReal", kAbaIpva}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabUnibanco,
     "pgFormaLancUnb",
     {{"TabCreditoCCUnb", kAbaCredito},
      {"TabDupBancariaUnb", kAbaBoleto},
      {"TabTributoUnb", kAbaTributo}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabCitibank,
     "pgFormaLancCtb",
     {{"TabCreditoCCCtb", kAbaCredito}, {"TabDupBancariaCtb", kAbaBoleto}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TabBradescoCNAB240,
     "pgFormaLancBradesco",
     {{"TabDupBancariaBradesco", kAbaBoleto},
      {"TabContasTributosComCodigoBarras", kAbaArrecadacao},
      {"TabTributoBradesco", kAbaTributo},
      {"TabIpvaBradeco", kAbaIpva}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::tabBanrisul,
     "pgcBanrisulTipoDocumentos",
     {{"tabBanrisulContaCorrente", kAbaCredito},
      {"tabBanrisulTT", "Liquidação de Títulos em Carteira de Cobrança"},
      {"tabBanrisulContasTributosComCodigoBarras", kAbaArrecadacao},
      {"tabBanrisulTributo", kAbaTributo}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::tabSafra,
     "pgcSafraTipoDocumentos",
     {{"tabSafraContaCorrente", "DOC / TED / Crédito em Conta"},
      {"tabSafraTitulo", "Liquidação de Títulos em Carteira de Cobrança"}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::tabSofisa,
     "pgcSofisaTipoDocumentos",
     {{"tabSofisaContaCorrente", kAbaCredito},
      {"tabSofisaTT", "Liquidação de Títulos em Carteira de Cobrança"},
      {"tabSofisaContasTributosComCodigoBarras", kAbaArrecadacao},
      {"tabSofisaTributo", kAbaTributo},
      {"tabSofisaPIX", "PIX"}}},
    {&TF_Titulo_Pagar_Detalhe_Modalidade::TbSSicoob,
     "PgCSicoob",
     {{"TbSCreditoCCSicoob", kAbaCredito},
      {"TbSDupBancariaSicoob", kAbaBoleto},
      {"TbSContasTributosComCodigoBarrasSicoob", kAbaArrecadacao},
      {"TbSTributoSicoob", kAbaTributo}}},
};

// Each tax panel role: the columns its panel edits.
const std::pair<const char*, std::vector<const char*>> kPapeisTributo[] = {
    {"pnlFGTS", {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}},
    {"pnlDataExercicio", {"EXERCICIO"}},
    {"pnlParcelaTributo", {"NUMERO_PARCELA_NOTIFICACAO"}},
    {"pnlReceitaTributo", {"VALOR_RECEITA_BRUTA_ACUMULADA"}},
    {"pnlValorOutrasEntidades", {"VALOR_OUTRAS_ENTIDADES"}},
    {"pnlIeTributo", {"INSCRICAO_ESTADUAL"}},
    {"pnlDividaAtivaTributo", {"CODIGO_DIVIDA_ATIVA"}},
    {"pnlTipoServicoTributo", {"FINALIDADE_DOC"}},
};

}  // namespace

// Gives null for a tab without an entry, a tab without sub-pages and an unknown name alike, so
// callers must test the result. The lookup uses find because indexing the map would add an empty
// entry.
plat::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::subAba(plat::TabSheet* aba,
                                                           const QString& nome) const {
    const auto it = abas.find(aba);
    if (it == abas.end() || !it->second.paginas)
        return nullptr;
    for (plat::TabSheet* p : it->second.paginas->pages())
        if (p->objectName() == nome)
            return p;
    return nullptr;
}

// Must run once, before anything looks up a sub-tab by name: a second run would add the same pages
// again, since only the page control is reused.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaSubAbas() {
    for (const SubAbas& s : kSubAbas) {
        plat::TabSheet* aba = this->*s.aba;
        AbaBanco& a = abas[aba];
        // A page control already made for the tab is kept and gets the new pages. Otherwise one is
        // placed in row 7 across the four columns, which needs the tab to have a grid layout.
        if (!a.paginas) {
            a.paginas = new plat::PageControl(QString::fromLatin1(s.controle), aba);
            static_cast<QGridLayout*>(aba->layout())->addWidget(a.paginas, 7, 0, 1, 4);
        }
        for (const auto& [nome, legenda] : s.paginas) {
            plat::TabSheet* p =
                a.paginas->addPage(QString::fromLatin1(nome), QString::fromUtf8(legenda));
            // The name decides: TabTributoBB has "Tributo" and gets the panels, while
            // TabContasTributosComCodigoBarrasSantander also has "CodigoBarras" and does not.
            if (QString::fromLatin1(nome).contains(QLatin1String("Tributo")) &&
                !QString::fromLatin1(nome).contains(QLatin1String("CodigoBarras")))
                criaPaineisTributo(p, aba->objectName());
        }
    }
}

// The tax panels of a tax sub-tab, each named after its role and the bank.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaPaineisTributo(plat::TabSheet* pagina,
                                                            const QString& banco) {
    auto* g = new QGridLayout(pagina);
    // This counter is the grid row, and inside this method it hides the linha() method that gives
    // the data row.
    int linha = 0;
    for (const auto& [papel, colunas] : kPapeisTributo) {
        // The role comes first in the name because mostraTributos picks panels by that prefix; the
        // bank's part keeps the names of different tabs apart.
        auto* painel = new plat::Panel(QString::fromLatin1(papel) + banco, pagina);
        auto* h = new QHBoxLayout(painel);
        if (QLatin1String(papel) == QLatin1String("pnlDataExercicio")) {
            auto* rotulo = new plat::Label(QStringLiteral("lblExercicio") + banco,
                                           QStringLiteral("Exercício"), painel);
            // The label is remembered by page so that mostraTributos can reword it for the
            // modality.
            rotulosExercicio[pagina] = rotulo;
            h->addWidget(rotulo);
        }
        for (const char* coluna : colunas) {
            // The edit is named after its column and tab, such as "dbeEXERCICIO" followed by the
            // tab's name, so a view can reach it by name.
            auto* e = new plat::DBEdit(
                QStringLiteral("dbe%1%2").arg(QString::fromLatin1(coluna), banco), painel);
            e->setDataField(ds_, QString::fromLatin1(coluna));
            h->addWidget(e);
        }
        g->addWidget(painel, linha++, 0);
        paineisTributo[pagina].push_back(painel);
    }
}

// Gathers what the row, the layout and the title say into a SituacaoLinha, lets VisaoDaModalidade
// turn it into a view, applies that view and then fills in the defaults. The order matters, as the
// defaults depend on which groups the view left showing.
void TF_Titulo_Pagar_Detalhe_Modalidade::MostraPaineisModalidade() {
    // These are hidden ahead of the early returns, so a row without a bank does not keep them from
    // the row shown before. The view may bring the observation panel back.
    TabPix->setTabVisible(false);
    if (pnlObservacao)
        pnlObservacao->setVisible(false);
    plat::DataSet& row = linha();
    if (!row.active())
        return;
    const plat::Field& banco = campo("CODIGO_BANCO_MODALIDADE");
    if (banco.isNull())
        return;
    SituacaoLinha s;
    s.banco = int(banco.asInteger());
    // Bank 237 has two tabs, and this flag must be worked out by the same test as in abaDoBanco,
    // or the view would be made for one tab and applied to the other.
    s.cnab240 = leiaute_pagfor == QLatin1String("CNAB 240");
    s.codigo = campo("MODALIDADE_PAGAMENTO").asString();
    const plat::Field& fgts = campo("PAGAMENTO_FGTS");
    s.pagamentoFgts = fgts.isNull() ? 0 : int(fgts.asInteger());
    s.novo = inserindo();
    s.editando = row.editing();
    const plat::Field& bancoFornecedor = campo("CODIGO_BANCO_FORNECEDOR");
    s.bancoFornecedor = bancoFornecedor.isNull() ? 0 : int(bancoFornecedor.asFloat());
    const auto arr = arrecadacoes.find(s.banco);
    // Only the second choice, index 1, gives "L"; the first choice and no choice at all both give
    // "B". A bank without a collection page keeps the field's initial value.
    if (arr != arrecadacoes.end())
        s.leiauteArrecadacao =
            arr->second.leiaute->itemIndex() == 1 ? QStringLiteral("L") : QStringLiteral("B");
    // If the title cannot supply the column, the flag keeps its initial value and the panels are
    // still shown.
    try {
        const plat::Value favorecido = titulo_.campo("CODIGO_FAVORECIDO");
        s.favorecidoNoTitulo = !favorecido.isNull() && favorecido.toInt() != 0;
    } catch (const std::exception&) {
    }
    // The text shown in the list is preferred, and the row's stored description stands in while
    // that text is empty.
    s.legendaLista = dbFormaLancamentoSantander->text().isEmpty()
                         ? campo("DESCRICAO_MODALIDADE").asString()
                         : dbFormaLancamentoSantander->text();
    aplicaVisao(s, VisaoDaModalidade(s));
    // Comes after the view is applied, so the handler works on the panels as the view left them
    // and its changes are not overwritten.
    if (s.banco == 41)
        ckb_Banrisul_tipo_chave_pixClick();
    if (s.banco == 41 || s.banco == 422 || s.banco == 637 || s.banco == 756) {
        // The modality remembered from earlier goes in, and the one to remember next comes back.
        // An empty answer means the old one is kept.
        const QString lembrado =
            PreparaCamposNovaLinha(s.banco, s.codigo, V_ModalidadePagamento, row);
        if (!lembrado.isEmpty())
            V_ModalidadePagamento = lembrado;
        // The supplier's key comes after the new row's fields are prepared, so it fills only what
        // is still blank by then.
        if (s.banco == 41 && s.codigo == QLatin1String("45") && s.novo)
            chavePixDoFornecedor();
    }
    // Needs the view already applied: it fills or clears the favoured party's columns according to
    // which groups are hidden.
    favorecidoPadrao();
    depoisDosPaineis();
}

// Unknown banks give null, and callers then do nothing. A new bank needs a case here as well as
// its row in kSubAbas, otherwise its sub-tabs are built but never chosen.
plat::TabSheet* TF_Titulo_Pagar_Detalhe_Modalidade::abaDoBanco(int banco) const {
    switch (banco) {
        case 1:
            return TabBrasil;
        case 33:
            return TabSantander;
        case 41:
            return tabBanrisul;
        case 237:
            return leiaute_pagfor == QLatin1String("CNAB 240") ? TabBradescoCNAB240 : TabBradesco;
        case 341:
            return TabItau;
        case 356:
            return TabReal;
        case 399:
            return TabHSBC;
        case 409:
            return TabUnibanco;
        case 422:
            return tabSafra;
        case 637:
            return tabSofisa;
        case 745:
            return TabCitibank;
        case 756:
            return TbSSicoob;
        default:
            return nullptr;
    }
}

// An unset or empty member of the view means no change, not hide or clear. Whatever the view
// leaves out keeps the state of the modality shown before.
void TF_Titulo_Pagar_Detalhe_Modalidade::aplicaVisao(const SituacaoLinha& s,
                                                     const VisaoModalidade& v) {
    plat::TabSheet* aba = abaDoBanco(s.banco);
    if (!aba)
        return;
    AbaBanco& a = abas[aba];
    if (a.paginas) {
        // Hiding comes first so that the chosen page can be shown again below; in the other order
        // it would vanish too.
        if (v.escondeSubPaginas) {
            a.paginas->setVisible(false);
            for (plat::TabSheet* p : a.paginas->pages())
                p->setTabVisible(false);
        }
        plat::TabSheet* escolhida = v.subAba.isEmpty() ? nullptr : subAba(aba, v.subAba);
        if (escolhida) {
            a.paginas->setVisible(true);
            for (plat::TabSheet* p : a.paginas->pages()) {
                // With soEla, pages that are neither chosen nor listed in tambem are hidden;
                // without it they stay as they were. Choosing TabTributoItau alone with soEla
                // hides TabDupBancariaItau and TabIpvaItau.
                const bool mostra = p == escolhida || v.tambem.contains(p->objectName());
                if (mostra || v.soEla)
                    p->setTabVisible(mostra);
            }
            a.paginas->setActivePage(escolhida);
            if (!v.legenda.isEmpty())
                a.paginas->setTabText(a.paginas->indexOf(escolhida), v.legenda);
            mostraTributos(escolhida, v);
        }
        // This loop also runs when no main sub-tab was chosen, and it sets the tax panels of each
        // extra page, which the loop above does not do.
        for (const QString& outra : v.tambem)
            if (plat::TabSheet* p = subAba(aba, outra)) {
                p->setTabVisible(true);
                mostraTributos(p, v);
            }
    }
    // These groups are used without a null test, so a view may set them only for a bank whose tab
    // has them.
    if (v.favorecido)
        a.favorecido->setVisible(*v.favorecido);
    if (v.documento) {
        a.documento->setVisible(*v.documento);
        // The person type always goes along with the document it describes.
        a.tipoPessoa->setVisible(*v.documento);
    }
    if (v.pagador)
        pnlPagadorItau->setVisible(*v.pagador);
    if (v.observacao && pnlObservacao)
        pnlObservacao->setVisible(*v.observacao);
    // Values are written only into a row already being edited, so merely looking at a stored row
    // does not change it. An empty value makes the column null rather than an empty text.
    if (!v.valores.empty() && linha().editing())
        for (const auto& [coluna, valor] : v.valores) {
            plat::Field& f = linha().fieldByName(coluna);
            if (valor.isEmpty())
                f.clear();
            else
                f.setAsString(valor);
        }
    for (const auto& [nome, on] : v.habilita)
        habilitaControle(nome, on);
    // Runs after the groups above, so a control named here ends with the visibility given here.
    // Names that are not found are passed over.
    for (const auto& [nome, on] : v.mostra)
        if (QWidget* w = findChild<QWidget*>(nome))
            w->setVisible(on);
    if (v.refazGrade)
        MontaGridCamposBoleto();
    if (!v.modoArrecadacao.isEmpty())
        AlternaEdicaoLinhaDigitavel(v.modoArrecadacao);
}

// A control by name, or one button of a choice by the value it writes.
void TF_Titulo_Pagar_Detalhe_Modalidade::habilitaControle(const QString& nome, bool on) {
    // A plain name means the whole control. In "rgTipo=2" the sign is at position 6, so the
    // control is "rgTipo" and the button is the one for value "2".
    const qsizetype igual = nome.indexOf(u'=');
    QWidget* w = findChild<QWidget*>(igual < 0 ? nome : nome.left(igual));
    if (!w)
        return;
    if (igual < 0) {
        w->setEnabled(on);
        return;
    }
    auto* grupo = dynamic_cast<plat::RadioGroup*>(w);
    if (!grupo)
        return;
    const auto* dados = dynamic_cast<plat::DBRadioGroup*>(grupo);
    const QString valor = nome.mid(igual + 1);
    // A data-bound group is searched by the values it stores, any other group, or one without
    // values, by its captions. With stored values "1" and "2", "rgTipo=2" gives index 1, the
    // second button.
    const qsizetype i = dados && !dados->values.isEmpty() ? dados->values.indexOf(valor)
                                                          : grupo->items().indexOf(valor);
    // Only direct children count, and they must come in the same order as the items for the index
    // to hit the right button. An unknown value gives -1 and is ignored.
    const auto botoes = grupo->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    if (i >= 0 && i < botoes.size())
        botoes[i]->setEnabled(on);
}

// Pages without tax panels have no entry and are left alone, so aplicaVisao can call this for any
// page.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraTributos(plat::TabSheet* pagina,
                                                        const VisaoModalidade& v) {
    const auto it = paineisTributo.find(pagina);
    if (it == paineisTributo.end())
        return;
    // Unset and empty differ here: without a list the panels stay as they are, while an empty list
    // hides them all.
    if (v.paineisTributo)
        for (plat::Panel* p : it->second) {
            bool mostra = false;
            // Matches by the start of the name, so "pnlFGTS" finds that panel on any bank's page.
            // No role may therefore begin with another role's full name, or both panels would
            // appear together.
            for (const QString& papel : *v.paineisTributo)
                mostra = mostra || p->objectName().startsWith(papel);
            p->setVisible(mostra);
        }
    const auto rotulo = rotulosExercicio.find(pagina);
    if (rotulo != rotulosExercicio.end() && !v.rotuloExercicio.isEmpty())
        rotulo->second->setText(v.rotuloExercicio);
}

// The favoured party's data on a new row: the title's supplier where the tab
// shows them, the title's favoured party over it, nothing the tab hides.
void TF_Titulo_Pagar_Detalhe_Modalidade::favorecidoPadrao() {
    const bool itau = int(campo("CODIGO_BANCO_MODALIDADE").asInteger()) == 341;
    // An existing Itaú row being edited gets only the payer and drawer here; a new one gets them
    // further down, once the supplier's name is in.
    if (itau && !abas[TabItau].favorecido->isHidden() && linha().editing() && !inserindo())
        pagadorItau();
    // From here on only new rows are filled, so a stored favoured party is never replaced by the
    // title's.
    if (!inserindo())
        return;
    plat::TabSheet* aba = abaDoBanco(int(campo("CODIGO_BANCO_MODALIDADE").asInteger()));
    if (!aba)
        return;
    const AbaBanco& a = abas[aba];
    // A column the title cannot supply reads as null, so one missing column does not stop the
    // other defaults.
    const auto titulo = [this](const char* coluna) {
        try {
            return titulo_.campo(coluna);
        } catch (const std::exception&) {
            return plat::Value();
        }
    };
    const auto vazio = [this](const char* coluna) {
        const plat::Field& f = campo(coluna);
        return f.isNull() || f.asString().isEmpty();
    };
    const auto poe = [this](const char* coluna, const plat::Value& valor) {
        campo(coluna).setAsString(valor.isNull() ? QString() : valor.toString());
    };
    // isHidden tells whether the group itself was hidden. isVisible would also be false while a
    // parent tab is out of sight, and the data would then be cleared by mistake.
    const bool nome = !a.favorecido->isHidden();
    const bool documento = !a.documento->isHidden();
    if (nome && vazio("RAZAO_SOCIAL_FAVORECIDO"))
        poe("RAZAO_SOCIAL_FAVORECIDO", titulo("RAZAO_SOCIAL_FORNECEDOR"));
    // The type and the document are written as a pair, judged by the document alone, so they
    // cannot come from two different parties.
    if (documento && vazio("CNPJ_CPF_FAVORECIDO")) {
        poe("TIPO_PESSOA_FAVORECIDO", titulo("TIPO_PESSOA_FORNECEDOR"));
        poe("CNPJ_CPF_FAVORECIDO", titulo("CGC_FORNECEDOR"));
    }
    // The place matters: the drawer is copied from the favoured party's columns as they stand now,
    // before the block below writes the title's favoured party over them.
    if (itau && nome)
        pagadorItau();
    const plat::Value favorecido = titulo("CODIGO_FAVORECIDO");
    // Unlike the supplier's defaults, these replace what the row holds, whether blank or not, and
    // a null in the title becomes an empty text. On a new row this happens again each time the
    // panels are shown.
    if (!favorecido.isNull() && favorecido.toInt() != 0) {
        poe("TIPO_PESSOA_FAVORECIDO", titulo("TIPO_PESSOA_FAVORECIDO_CCE"));
        poe("CNPJ_CPF_FAVORECIDO", titulo("CGC_FAVORECIDO"));
        poe("CODIGO_BANCO_FORNECEDOR", titulo("CODIGO_BANCO_FAVORECIDO_CCE"));
        poe("CODIGO_AGENCIA_FORNECEDOR", titulo("AGENCIA_FAVORECIDO_CCE"));
        poe("CONTA_CORRENTE_FORNECEDOR", titulo("CONTA_FAVORECIDO_CCE"));
        poe("DIGITO_AGENCIA_FORNECEDOR", titulo("DIGITO_AGENCIA_CCE"));
        poe("DIGITO_CONTA_FORNECEDOR", titulo("DIGITO_CONTA_FAVORECIDO_CCE"));
        poe("RAZAO_SOCIAL_FAVORECIDO", titulo("RAZAO_FAVORECIDO"));
    }
    // Clearing comes last because the block above fills the columns without asking whether the tab
    // shows them.
    if (!nome && !vazio("RAZAO_SOCIAL_FAVORECIDO"))
        campo("RAZAO_SOCIAL_FAVORECIDO").clear();
    if (!documento && !vazio("CNPJ_CPF_FAVORECIDO")) {
        campo("TIPO_PESSOA_FAVORECIDO").clear();
        campo("CNPJ_CPF_FAVORECIDO").clear();
    }
}

// A new Banrisul PIX payment takes the supplier's key where the row has none.
void TF_Titulo_Pagar_Detalhe_Modalidade::chavePixDoFornecedor() {
    // A value of blanks alone counts as missing here, unlike the test in favorecidoPadrao.
    const auto vazio = [this](const char* coluna) {
        const plat::Field& f = campo(coluna);
        return f.isNull() || f.asString().trimmed().isEmpty();
    };
    // One blank column is enough to go on; the supplier is read only when there is something to
    // fill.
    if (!vazio("CHAVE_PIX") && !vazio("TIPO_CHAVE"))
        return;
    plat::Value fornecedor;
    try {
        fornecedor = titulo_.campo("CODIGO_FORNECEDOR");
    } catch (const std::exception&) {
        return;
    }
    if (fornecedor.isNull())
        return;
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT F.TIPO_CHAVE, F.CHAVE_PIX FROM TALDA_MAT.FORNECEDOR F "
                       "WHERE F.CODIGO_FORNECEDOR = :fornecedor"));
    q.paramByName(QStringLiteral("fornecedor")).setValue(fornecedor);
    q.open();
    if (q.isEmpty())
        return;
    // Each column is tested on its own, so a key already typed stays even when its type is taken
    // from the supplier.
    if (vazio("CHAVE_PIX"))
        campo("CHAVE_PIX").setAsString(q.fieldByName(QStringLiteral("CHAVE_PIX")).asString());
    if (vazio("TIPO_CHAVE"))
        campo("TIPO_CHAVE").setAsString(q.fieldByName(QStringLiteral("TIPO_CHAVE")).asString());
}

// Itaú's slip names who pays and who drew it: the paying company and the
// favoured party, unless the row already names them.
void TF_Titulo_Pagar_Detalhe_Modalidade::pagadorItau() {
    const auto vazio = [this](const char* coluna) {
        const plat::Field& f = campo(coluna);
        return f.isNull() || f.asString().isEmpty();
    };
    // The row must already be open for editing, which favorecidoPadrao sees to before calling. If
    // the favoured party has no name yet, the drawer's stays empty.
    if (vazio("RAZAO_SOCIAL_SACADOR"))
        campo("RAZAO_SOCIAL_SACADOR").setAsString(campo("RAZAO_SOCIAL_FAVORECIDO").asString());
    plat::Value empresa;
    try {
        empresa = titulo_.campo("CODIGO_EMPRESA_LOCAL");
    } catch (const std::exception&) {
    }
    // The payer's name alone decides: once it is filled, the company is not read again and the
    // type and document are left alone.
    if (!empresa.isNull() && vazio("RAZAO_SOCIAL_PAGADOR")) {
        // The company table keeps no person type: its document tells it.
        Q_EmpresaLocal.close();
        // The punctuation is stripped before counting: 000.000.000-00 has 11 digits and gives 'F',
        // 00.000.000/0000-00 has 14 and gives 'J'. A null document counts as length 0 and also
        // gives 'J'.
        Q_EmpresaLocal.sql().setText(QStringLiteral(
            "SELECT E.CGC, E.RAZAO_SOCIAL, CASE WHEN LENGTH(REGEXP_REPLACE(COALESCE(E.CGC, ''), "
            "'[^0-9]', '', 'g')) = 11 THEN 'F' ELSE 'J' END TIPO_PESSOA FROM TALDA_FIS.EMPRESA E "
            "WHERE E.CODIGO_EMPRESA = :codigo_empresa"));
        Q_EmpresaLocal.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
        Q_EmpresaLocal.open();
        // A company that is not found leaves the payer's three columns as they were.
        if (!Q_EmpresaLocal.isEmpty()) {
            campo("RAZAO_SOCIAL_PAGADOR")
                .setAsString(Q_EmpresaLocal.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString());
            campo("TIPO_PESSOA_PAGADOR")
                .setAsString(Q_EmpresaLocal.fieldByName(QStringLiteral("TIPO_PESSOA")).asString());
            campo("CNPJ_CPF_PAGADOR")
                .setAsString(Q_EmpresaLocal.fieldByName(QStringLiteral("CGC")).asString());
        }
    }
    // Judged by the document alone and copied together with the type, so an existing drawer's
    // document keeps its own type.
    if (vazio("CNPJ_CPF_SACADOR")) {
        campo("TIPO_PESSOA_SACADOR").setAsString(campo("TIPO_PESSOA_FAVORECIDO").asString());
        campo("CNPJ_CPF_SACADOR").setAsString(campo("CNPJ_CPF_FAVORECIDO").asString());
    }
}

}  // namespace payment
