// What the Bradesco PAGFOR and HSBC modalities do to their tabs' edits and
// groups, and Banrisul's service-type look-up.
#include <QHBoxLayout>

#include "frame/U_TALDA.h"
#include "payment/BancoFornecedor.h"
#include "payment/CodigosModalidade.h"
#include "payment/U_Titulo_Pagar_Detalhe_Modalidade.h"

namespace payment {

namespace {

// Both a missing widget and Igual leave things as they are, so callers can pass a findChild result
// straight in, and a control that an item does not mention keeps the state the previous item gave
// it.
void exibe(QWidget* w, Exibicao e) {
    if (w && e != Exibicao::Igual)
        w->setVisible(e == Exibicao::Mostra);
}

// An edit's read-only state carries its colour: window or menu grey.
void edita(QWidget* w, Edicao e) {
    if (w && e != Edicao::Igual)
        frame::AlternaEdicaoControle(w, e == Edicao::Editavel);
}

// A group has no read-only state of its own.
void habilita(QWidget* w, Edicao e) {
    if (w && e != Edicao::Igual)
        w->setEnabled(e == Edicao::Editavel);
}

}  // namespace

// Pages are looked up by name, and a page that is not found is skipped without a word. The pages
// must therefore exist before this runs, or their panels are never made.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaControlesModalidade() {
    // The real-time credit asks for the balance-check hour on the credit page.
    if (auto* cc = findChild<QWidget*>(QStringLiteral("TabSheet_cc"))) {
        plat::Panel* hora = acrescentaPainel(cc, QStringLiteral("pnlHoraConsultaSaldoCC"));
        // The cast is unchecked: it relies on acrescentaPainel giving its panel a horizontal box
        // layout.
        auto* h = static_cast<QHBoxLayout*>(hora->layout());
        h->addWidget(new plat::Label(QStringLiteral("lblHoraConsultaSaldoCC"),
                                     QStringLiteral("Hora Consulta Saldo"), hora));
        auto* edit = new plat::DBEdit(QStringLiteral("edtHoraConsultaSaldoCC"), hora);
        edit->setDataField(ds_, QStringLiteral("HORA_CONSULTA_SALDO"));
        h->addWidget(edit);
        // The stretch keeps the hour edit at its own width on the left, whereas the Instrução edit
        // below takes the stretch itself and fills the row.
        h->addStretch(1);
    }
    if (auto* cheque = findChild<QWidget*>(QStringLiteral("TabSheet_ChequeOp"))) {
        plat::Panel* p = acrescentaPainel(cheque, QStringLiteral("pnlInstrucao"));
        auto* h = static_cast<QHBoxLayout*>(p->layout());
        h->addWidget(
            new plat::Label(QStringLiteral("lblInstrucao"), QStringLiteral("Instrução"), p));
        auto* edit = new plat::DBEdit(QStringLiteral("edtInstrucao"), p);
        edit->setDataField(ds_, QStringLiteral("INSTRUCAO"));
        h->addWidget(edit, 1);
    }
    criaServicoBanrisul();
}

// The service types are the bank's rows of the view, reopened with the tab.
void TF_Titulo_Pagar_Detalhe_Modalidade::criaServicoBanrisul() {
    // This sub-tab is made by criaSubAbas. If it is not there yet, the panel goes on the bank's
    // own tab instead.
    auto* credito = findChild<QWidget*>(QStringLiteral("tabBanrisulContaCorrente"));
    plat::Panel* p = acrescentaPainel(credito ? credito : tabBanrisul,
                                      QStringLiteral("pnlBanrisulTipoPagamento"));
    auto* h = static_cast<QHBoxLayout*>(p->layout());
    h->addWidget(new plat::Label(QStringLiteral("lblBanrisulTipoPagamento"),
                                 QStringLiteral("Tipo de Serviço"), p));
    ckb_Banrisul_tipo_do_pagamento =
        new plat::DBLookupCombo(QStringLiteral("ckb_Banrisul_tipo_do_pagamento"), p);
    ckb_Banrisul_tipo_do_pagamento->setListSource(&DS_FinalidadeDocPagto,
                                                  QStringLiteral("FINALIDADE_DOC"),
                                                  QStringLiteral("DESCRICAO_FINALIDADE_DOC"));
    // The tax panel pnlTipoServicoTributo edits this same column, so both controls show and change
    // one value.
    ckb_Banrisul_tipo_do_pagamento->setDataField(ds_, QStringLiteral("FINALIDADE_DOC"));
    h->addWidget(ckb_Banrisul_tipo_do_pagamento, 1);
}

// Agency and account stay locked while the title names its favoured party.
void TF_Titulo_Pagar_Detalhe_Modalidade::AplicaControlesItem(const ListaModalidade& lista,
                                                             int indice) {
    // An index outside the list, such as -1 for no choice, or an item without a code leaves every
    // control untouched. The code must not be null, because it is compared further down.
    if (indice < 0 || indice >= int(lista.itens.size()) || !lista.itens[size_t(indice)].codigo)
        return;
    const ControlesItem& c = lista.itens[size_t(indice)].controles;
    const plat::Value favorecido = titulo_.campo("CODIGO_FAVORECIDO");
    const bool travado = !favorecido.isNull() && favorecido.toInt() > 0;
    // While the title has a favoured party, a request to open the edits becomes Igual and they
    // keep their present state; a request to lock them still goes through. With party 12, Editavel
    // turns into Igual; with party 0 or null it passes unchanged.
    const auto dadosBancarios = [travado](Edicao e) {
        return travado && e == Edicao::Editavel ? Edicao::Igual : e;
    };
    // Every bank other than 399 is treated as Bradesco here, so the caller must pass only the
    // lists of these two.
    plat::TabSheet* tab = lista.banco == 399 ? TabHSBC : TabBradesco;
    AbaBanco& a = abas[tab];
    if (a.paginas)
        a.paginas->setVisible(true);
    edita(a.valor, c.valor);
    for (QWidget* w : {static_cast<QWidget*>(a.agencia), static_cast<QWidget*>(a.digitoAgencia)})
        edita(w, dadosBancarios(c.agencia));
    for (QWidget* w : {static_cast<QWidget*>(a.conta), static_cast<QWidget*>(a.digitoConta)})
        edita(w, dadosBancarios(c.conta));
    exibe(findChild<QWidget*>(QStringLiteral("rgTipoDocumentoBradesco")), c.tipoDocumento);
    // The second panel is the one criaControlesModalidade adds to the credit page; both follow the
    // same flag, whichever page is showing.
    for (const char* hora : {"pnlHoraConsultaSaldo", "pnlHoraConsultaSaldoCC"})
        exibe(findChild<QWidget*>(QString::fromLatin1(hora)), c.hora);
    if (lista.banco == 399) {
        habilita(findChild<QWidget*>(QStringLiteral("rgFinalidadeHSBC")), c.finalidade);
        for (const char* inss : {"lblCodPagamentoHSBC", "DBEdit11", "DBText4", "SpeedButton9"})
            exibe(findChild<QWidget*>(QString::fromLatin1(inss)), c.inss);
        // HSBC ends here, so the TED groups and the DDA panel below belong to the Bradesco list
        // alone.
        return;
    }
    // Items that leave the purpose alone must not run the click handler. It runs after the loop,
    // so what it sets is not undone by the enabling.
    if (c.finalidade != Edicao::Igual) {
        for (QWidget* g :
             {static_cast<QWidget*>(rgTipoDocTed), static_cast<QWidget*>(rgFinalidadeDocTed),
              static_cast<QWidget*>(rgFinalidadeMesmaTitularidade)})
            habilita(g, c.finalidade);
        rgTipoDocTedClick();
    }
    if (QLatin1String(lista.itens[size_t(indice)].codigo) == QLatin1String("30"))
        mostraPainelDda();
}

// A stored row's supplier bank on the PAGFOR credit page gets its name.
void TF_Titulo_Pagar_Detalhe_Modalidade::nomeiaBancoPagFor() {
    // For these two codes the bank's name is not looked up.
    if (CodigoNaLista(campo("MODALIDADE_PAGAMENTO").asString(), {"45", "47"}))
        return;
    auto* edit = findChild<QLineEdit*>(QStringLiteral("DBEdit19"));
    const EditBancoFornecedor* e = EditBancoFornecedorPorNome(QStringLiteral("DBEdit19"));
    // The edit must already hold the row's bank when this runs; an empty edit has nothing to look
    // up.
    if (edit && e && !edit->text().isEmpty())
        SaidaBancoFornecedor(*e);
}

}  // namespace payment
