/*
 * Builds the instruction batch form for a goods return and runs it modally. PreparaInstrucaoTitulo
 * creates the form, stores it in the shared F_Instrucao_Titulo, loads the order's titles and locks
 * the search; AbreInstrucaoTitulo shows and releases it. Both need a live F_DevolucaoMercadoria,
 * which supplies the SQL and the default order.
 */
#include "settlement/U_DevolucaoMercadoriaAssistente_Instrucao.h"

#include "frame/U_TALDA.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "settlement/U_Instrucao_Titulo.h"

namespace returns {

settlement::TF_Instrucao_Titulo* PreparaInstrucaoTitulo(QWidget* owner, const QString& instrucao,
                                                        bool segundaPagina, double pedido) {
    auto* f = plat::Form::create<settlement::TF_Instrucao_Titulo>(owner);
    settlement::F_Instrucao_Titulo = f;
    try {
        f->devolucao = true;
        plat::Query& q = *f->Q_Titulo;
        q.close();
        q.sql().setText(F_DevolucaoMercadoria->Q_InstrucaoTitulo->sql().text());
        // A pedido of 512 lists order 512; 0 falls back to the console's sequencial_pedido.
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            .setAsInteger(qint64(pedido != 0 ? pedido : F_DevolucaoMercadoria->sequencial_pedido));
        q.open();
        f->ComboBox1->setEnabled(false);
        f->ComboBox2->setEnabled(false);
        f->B_Pesquisa->setEnabled(false);
        if (!segundaPagina) {
            f->CheckBox1->setEnabled(false);
            f->DBLookupComboBox1->setEnabled(false);
            f->b_seleciona->setEnabled(false);
        }
        f->Edit_Instrucao->setText(instrucao);
        // A blank instruction skips the lookup and leaves the caption empty, as does a code with
        // no description found.
        const plat::Value descricao =
            instrucao.trimmed().isEmpty()
                ? plat::Value()
                : frame::LookupValue(QStringLiteral("TALDA_FIN.INSTRUCAO_COBRANCA"),
                                     QStringLiteral("DESCRICAO"),
                                     QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"), QString(),
                                     plat::Value(instrucao.trimmed()));
        f->Lb_Instrucao->setCaption(descricao.isNull() ? QString() : descricao.toString());
    } catch (...) {
        // No caller has the pointer yet, so the half-prepared form is released here before the
        // error goes on.
        f->release();
        throw;
    }
    return f;
}

void AbreInstrucaoTitulo(QWidget* owner, const QString& instrucao, bool segundaPagina,
                         double pedido) {
    settlement::TF_Instrucao_Titulo* f =
        PreparaInstrucaoTitulo(owner, instrucao, segundaPagina, pedido);
    try {
        f->showModal();
    } catch (...) {
        f->release();
        throw;
    }
    // The flag is cleared while the form still exists, hence before release().
    f->devolucao = false;
    f->release();
}

}  // namespace returns
