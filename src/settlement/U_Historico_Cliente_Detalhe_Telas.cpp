/*
 * Opens other windows from the customer history: a title or a cheque of the selected row, the
 * client's registry screen and the credit analysis. A handler takes its key from the current title
 * or customer row, creates the target form, loads it and shows it or hands over to a consultation
 * routine. The cheque and analysis forms are held by a LiberaJanela guard, while the client
 * screens are released through liberaTelasCliente on both the normal and the error path.
 */
#include "settlement/U_Historico_Cliente_Detalhe.h"

#include "core/Error.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "registry/U_Entidade2.h"
#include "registry/U_Entidade2_Cliente.h"
#include "registry/U_Entidade2_Detalhe.h"
#include "settlement/U_Cheque.h"
#include "settlement/U_Cheque_Detalhe.h"
#include "settlement/U_Historico_Cliente_Detalhe_Interno.h"
#include "settlement/U_Relatorio_Analise_Credito_Orpel.h"

namespace settlement {

// ------------------------------------------------------------------ screens

void TF_Historico_Cliente_Detalhe::b_detalheClick() {
    if (!Q_Titulo.active() || Q_Titulo.isEmpty())
        return;
    // Rows of TIPO TIT carry the title's own key. A row of another TIPO is taken as a cheque,
    // which needs the company as well as CHAVE.
    if (Q_Titulo.fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("TIT"))
        mostraTitulo(Q_Titulo.fieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).value());
    else
        mostraCheque(Q_Titulo.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                     Q_Titulo.fieldByName(QStringLiteral("CHAVE")).value());
}

void TF_Historico_Cliente_Detalhe::mostraTitulo(const plat::Value& chave) {
    receivables::MostraTituloParaConsulta(this, chave);
}

void TF_Historico_Cliente_Detalhe::mostraCheque(const plat::Value& empresa,
                                                const plat::Value& chave) {
    auto* registro = plat::Form::create<TF_Cheque>(this);
    const frame::LiberaJanela libera{registro};
    plat::Query& c = *registro->Q_Cheque;
    c.close();
    // The form's own SQL becomes a subquery, so the filter can use its output column without
    // editing its WHERE. The line break before the parenthesis keeps a trailing SQL comment from
    // swallowing it. The text must be set before the parameters, since :chave exists only in the
    // wrapper.
    c.sql().setText(QStringLiteral("select * from ( ") + c.sql().text() +
                    QStringLiteral("\n) X where sequencial_cheque_pre = :chave"));
    c.paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
    c.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    c.paramByName(QStringLiteral("SEQUENCIAL_CHEQUE_PRE")).setValue(chave);
    c.open();
    MostraChequeParaConsulta();
}

namespace {

// Releases what "Detalhe &Cliente" made, the client screen first.
void liberaTelasCliente(registry::TF_Entidade2_Cliente* tela,
                        registry::TF_Entidade2_Detalhe* detalhe, registry::TF_Entidade2* lista) {
    if (tela) {
        // The global is cleared before the release, and only if it still points to this screen.
        if (registry::F_Entidade2_Cliente == tela)
            registry::F_Entidade2_Cliente = nullptr;
        tela->release();
    }
    // Null when the failure came before the form was created.
    if (detalhe)
        detalhe->release();
    lista->release();
}

}  // namespace

void TF_Historico_Cliente_Detalhe::SpeedButton1Click() {
    auto* lista = plat::Form::create<registry::TF_Entidade2>(nullptr);
    registry::TF_Entidade2_Detalhe* detalhe = nullptr;
    registry::TF_Entidade2_Cliente* tela = nullptr;
    try {
        // The list form is not shown here, so its onShow is run by hand before its search controls
        // are used.
        if (lista->onShow)
            lista->onShow(*lista);
        lista->ComboBox1->setItemIndex(19);
        lista->ComboBox2->setItemIndex(3);
        lista->Word_Search->setText(campoLista("ID_ENTIDADE").toString());
        lista->B_Pesquisa->click();
        detalhe = plat::Form::create<registry::TF_Entidade2_Detalhe>(this);
        const plat::Value id =
            lista->qryEntidades.isEmpty()
                ? plat::Value()
                : lista->qryEntidades.fieldByName(QStringLiteral("ID_ENTIDADE")).value();
        detalhe->PreparaDetalhe(int(id.toInt()), false);
        tela = plat::Form::create<registry::TF_Entidade2_Cliente>(this);
        registry::F_Entidade2_Cliente = tela;
        FormShowCliente(*tela);
        tela->showModal();
        // The visit is for viewing, so a transaction still open afterwards is undone, not
        // committed.
        if (detalhe->qryEntidade.active() && frame::db().inTransaction())
            frame::db().rollback();
    } catch (...) {
        if (frame::db().inTransaction())
            frame::db().rollback();
        liberaTelasCliente(tela, detalhe, lista);
        throw;
    }
    liberaTelasCliente(tela, detalhe, lista);
}

// The client screen only to look at: it runs its own show steps once, then
// disables every control but "Sair", its grids and its map buttons, and
// writes nothing.
void TF_Historico_Cliente_Detalhe::FormShowCliente(registry::TF_Entidade2_Cliente& cliente) {
    cliente.setSomenteLeitura(true);
}

void TF_Historico_Cliente_Detalhe::b_analiseClick() {
    auto* f = plat::Form::create<TF_Relatorio_Analise_Credito_Orpel>(nullptr);
    {
        const frame::LiberaJanela libera{f};
        f->DateEdit1->setDate(dtInicial->date());
        f->DateEdit2->setDate(dtFinal->date());
        f->Edit_Cliente->setText(campoLista("CGC").toString());
        f->setConsiderarRede(ckbxConsiderarRede->isChecked());
        // Called directly because setting the text from code does not leave the field; the dates
        // and the network option are already in place by then.
        f->Edit_ClienteExit();
        f->showModal();
    }
    abreMatrizFilial();
    preencheListaClientes();
}

}  // namespace settlement
