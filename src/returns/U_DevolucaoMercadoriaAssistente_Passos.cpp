// The wizard's steps that write: the order update, and the steps that open
// the instruction, settlement and title screens in return mode.
#include "core/Error.h"
#include "db/Database.h"
#include "db/Savepoint.h"
#include "db/StoredProc.h"
#include "frame/Pesquisa.h"
#include "frame/TelaComum.h"
#include "frame/U_TALDA.h"
#include "frame/forms/C_DetailGrid2.h"
#include "returns/DevolucaoSql.h"
#include "returns/PassosDevolucao.h"
#include "returns/U_DevolucaoMercadoria.h"
#include "returns/U_DevolucaoMercadoriaAssistente.h"
#include "returns/U_MotivoDevolucao.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

namespace returns {

namespace {

plat::Database& base() {
    return plat::Database::byName(QStringLiteral("Data_Base"));
}

// Keys in this wizard use 0 for "not set"; the procedures must get null in that case, not an order
// numbered 0.
plat::Value nuloSeZero(double v) {
    return v == 0 ? plat::Value() : plat::Value(v);
}

// An order qualifies if it is the same client's, has the same representative as the returned order
// and has at least one receivable title without a settlement date. The text ends inside its WHERE
// clause, so pedidoAbatimentoValido can append one more condition; keep it that way when editing.
const char* const kPedidoAbatimento =
    "SELECT P.SEQUENCIAL_PEDIDO \"Pedido\", P.CODIGO_EMPRESA \"Empresa\",\n"
    "       P.SEQUENCIAL_ROMANEIO \"Romaneio\", P.DATA_EMISSAO \"Emissão\"\n"
    "  FROM TALDA_VEN.PEDIDO P\n"
    " WHERE P.CODIGO_CLIENTE = :CLIENTE\n"
    "   AND P.CODIGO_REPRESENTANTE = (SELECT D.CODIGO_REPRESENTANTE FROM TALDA_VEN.PEDIDO D\n"
    "                                  WHERE D.SEQUENCIAL_PEDIDO = :DEVOLVIDO)\n"
    "   AND EXISTS (SELECT 1 FROM TALDA_FIN.RELACIONAMENTO_TITULO_RECEBER R\n"
    "                 JOIN TALDA_FIN.TITULO_RECEBER T\n"
    "                   ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER\n"
    "                WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND T.DATA_BAIXA IS NULL)";

}  // namespace

// The inner join gives no row when the order has no category, and the result is then an empty
// string.
QString TF_DevolucaoMercadoriaAssistente::operacaoCategoria() const {
    plat::Query q;
    q.sql().setText(
        QStringLiteral("SELECT C.OPERACAO OPERACAO_CATEGORIA FROM TALDA_VEN.PEDIDO P\n"
                       "  JOIN TALDA_VEN.CATEGORIA_PEDIDO C\n"
                       "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
                       " WHERE P.SEQUENCIAL_PEDIDO = :P"));
    q.paramByName(QStringLiteral("P")).setAsFloat(console().sequencial_pedido);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).asString();
}

// Adds the key to the query behind the search list, so a typed order must meet the same conditions
// as one picked from the list.
bool TF_DevolucaoMercadoriaAssistente::pedidoAbatimentoValido(double chave) const {
    plat::Query q;
    q.sql().setText(QString::fromUtf8(kPedidoAbatimento) +
                    QStringLiteral("\n   AND P.SEQUENCIAL_PEDIDO = :PEDIDO"));
    q.paramByName(QStringLiteral("CLIENTE")).setAsFloat(console().codigo_cliente);
    q.paramByName(QStringLiteral("DEVOLVIDO")).setAsFloat(console().sequencial_pedido);
    q.paramByName(QStringLiteral("PEDIDO")).setAsFloat(chave);
    q.open();
    return !q.isEmpty();
}

namespace {

// Both searches put the key in their first column, and campo says which column the dialog starts
// on. Callers take a null result as nothing chosen and leave the edit as it was.
plat::Value pesquisa(QWidget* caixa, const QString& texto, int campo) {
    frame::PesquisaCampo c;
    c.edit = caixa;
    c.sql = texto;
    c.resultado = 1;
    c.campoPadrao = campo;
    c.operadorPadrao = 1;
    c.dialogo = frame::PesquisaDialogo::Global2;
    return frame::PesquisaValor(c);
}

}  // namespace

void TF_DevolucaoMercadoriaAssistente::B_PesquisaMotivoClick() {
    const plat::Value v =
        pesquisa(Edit_Motivo,
                 QStringLiteral("SELECT CODIGO_MOTIVO_DEVOLUCAO_VENDA \"Código\", DESCRICAO "
                                "\"Descrição\"\n  FROM TALDA_VEN.MOTIVO_DEVOLUCAO_VENDA"),
                 2);
    if (v.isNull())
        return;
    Edit_Motivo->setText(v.toString());
    // Setting the text does not stand in for leaving the field, so the exit handler is called to
    // treat a picked reason like a typed one.
    Edit_MotivoExit();
}

// The dialog takes no parameters: the client and order keys are the
// console's own numbers, written in.
void TF_DevolucaoMercadoriaAssistente::CadastroMotivoClick() {
    auto* lista = plat::Form::create<TF_MotivoDevolucao>(this);
    F_MotivoDevolucao = lista;
    const frame::LiberaJanela libera(lista);
    // The return's transaction is open: a reason saved here goes with it, and
    // a cancelled return takes it back, rather than the save committing the
    // return halfway.
    const bool segura = frame::db().inTransaction();
    if (segura)
        forms::TF_DetailGrid2::holdCommits(true);
    // The destructor lifts the hold even if showModal throws. The hold is a static setting of
    // TF_DetailGrid2, not of this list, so leaving it on would reach beyond this dialog.
    struct Solta {
        bool segura;
        ~Solta() {
            if (segura)
                forms::TF_DetailGrid2::holdCommits(false);
        }
    } solta{segura};
    lista->showModal();
}

void TF_DevolucaoMercadoriaAssistente::B_PesquisaPedidoClick() {
    // The keys go through qint64 so that they are written as plain digits: QString::number on the
    // double 1234567 would give 1.23457e+06.
    QString texto = QString::fromUtf8(kPedidoAbatimento);
    texto.replace(QStringLiteral(":CLIENTE"), QString::number(qint64(console().codigo_cliente)));
    texto.replace(QStringLiteral(":DEVOLVIDO"),
                  QString::number(qint64(console().sequencial_pedido)));
    const plat::Value v = pesquisa(Edit_PedidoAbatimento, texto, 1);
    if (v.isNull())
        return;
    Edit_PedidoAbatimento->setText(v.toString());
    Edit_PedidoAbatimentoExit();
}

// Blank or non-numeric text converts to 0 and returns without touching anything. A key that passes
// the check is stored for the return document and the order update; one that fails disables page
// 10's advance button.
void TF_DevolucaoMercadoriaAssistente::Edit_PedidoAbatimentoExit() {
    const double chave = Edit_PedidoAbatimento->text().trimmed().toDouble();
    if (chave <= 0)
        return;
    const bool valido = pedidoAbatimentoValido(chave);
    if (valido)
        sequencial_pedido_abatimento = chave;
    B_Avancar[10]->setEnabled(valido);
}

// Writes one return document, then updates the order once per row of the console's work items, all
// behind a single savepoint. The wizard can only move on from page 0 after the whole set has
// succeeded.
void TF_DevolucaoMercadoriaAssistente::AtualizaPedidoClick() {
    if (plat::messageDlg(QStringLiteral("Confirma atualização do pedido? "),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) == plat::mrYes) {
        TF_DevolucaoMercadoria& c = console();
        // The first match wins, so a weight break gives Q whatever the tipo. Tipo 1 gives R
        // without it, tipo 0 gives Q with CheckBox1 ticked and D without, and a tipo not listed,
        // such as 2, also gives D. pedidoInstrucao later relies on the letter stored here.
        tipo_devolucao = c.quebraPeso() || (c.tipo() == 0 && c.CheckBox1->isChecked())
                             ? QStringLiteral("Q")
                         : c.tipo() == 1                  ? QStringLiteral("R")
                         : c.tipo() == 3 || c.tipo() == 4 ? QStringLiteral("B")
                         : c.tipo() == 8                  ? QStringLiteral("O")
                                                          : QStringLiteral("D");
        const double motivo = Edit_Motivo->text().trimmed().toDouble();
        // A failed update leaves nothing behind, so a repeat writes one document.
        plat::Savepoint marca(base());
        try {
            // The console's invoice is the default; with pedido_plataforma at 1 the second column
            // of the grouped-order query replaces it, if that query finds a row.
            double nota = c.sequencial_nota_saida;
            if (c.pedido_plataforma == 1) {
                plat::Query agrupado;
                agrupado.sql().setText(sql::pedidoAgrupado());
                agrupado.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
                    .setAsFloat(c.sequencial_pedido);
                agrupado.open();
                if (!agrupado.isEmpty())
                    nota = agrupado.field(1).asFloat();
            }
            plat::StoredProc inclui;
            inclui.setStoredProcName(
                QStringLiteral("TALDA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO"));
            inclui.prepare();
            inclui.paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))
                .setAsFloat(c.sequencial_pedido);
            inclui.paramByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA")).setAsFloat(nota);
            inclui.paramByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO")).setAsFloat(motivo);
            inclui.paramByName(QStringLiteral("P_TIPO_DEVOLUCAO")).setAsString(tipo_devolucao);
            inclui.paramByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"))
                .setValue(nuloSeZero(sequencial_pedido_abatimento));
            inclui.execProc();
            // Must be read before the loop, since each item update passes it on. entraTituloPagar
            // uses it later to link a payable title to this document.
            c.id_devolucao_pedido =
                inclui.paramByName(QStringLiteral("P_ID_DEVOLUCAO_PEDIDO")).asFloat();
            plat::Query& w = *c.Q_WorkItemPedido;
            for (int r = 0; r < w.recordCount(); ++r) {
                // Record numbers start at 1 while r starts at 0. This moves the cursor of the
                // console's own dataset, which ends on the last item.
                w.setRecNo(r + 1);
                plat::Query atualiza;
                // The function is called through a SELECT, so opening the query is what performs
                // the update. The casts give the parameters a definite type even when the
                // abatement order is null.
                atualiza.sql().setText(QStringLiteral(
                    "SELECT /* PRG #5123 */ PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(\n"
                    "  :ID_DEVOLUCAO_PEDIDO, :SEQUENCIAL_PEDIDO, :CODIGO_MOTIVO_DEVOLUCAO,\n"
                    "  :SEQUENCIAL_PRODUTO, CAST(:TIPO_DEVOLUCAO AS varchar), :DESCONTO,\n"
                    "  :QUANTIDADE_DEVOLVIDA, CAST(:SEQUENCIAL_PEDIDO_ABATIMENTO AS numeric))"));
                auto p = [&](const char* n) -> plat::Param& {
                    return atualiza.paramByName(QString::fromLatin1(n));
                };
                p("ID_DEVOLUCAO_PEDIDO").setAsFloat(c.id_devolucao_pedido);
                p("SEQUENCIAL_PEDIDO").setAsFloat(c.sequencial_pedido);
                p("CODIGO_MOTIVO_DEVOLUCAO").setAsFloat(motivo);
                p("SEQUENCIAL_PRODUTO")
                    .setValue(w.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value());
                p("TIPO_DEVOLUCAO").setAsString(tipo_devolucao);
                p("DESCONTO").setValue(w.fieldByName(QStringLiteral("DESCONTO")).value());
                p("QUANTIDADE_DEVOLVIDA")
                    .setValue(w.fieldByName(QStringLiteral("QUANTIDADE")).value());
                p("SEQUENCIAL_PEDIDO_ABATIMENTO")
                    .setValue(nuloSeZero(sequencial_pedido_abatimento));
                atualiza.open();
            }
            // Releasing the savepoint commits nothing: the writes stay in the transaction
            // ExecutaAssistente opened and share its outcome.
            marca.release();
        } catch (const std::exception&) {
            // The rollback removes the document, so its id goes back to 0 and no later step can
            // link to it. The buttons let the user go back or try again, and the transaction
            // itself stays open.
            marca.rollback();
            c.id_devolucao_pedido = 0;
            atualiza_item = false;
            B_Avancar[0]->setEnabled(false);
            B_Voltar[0]->setEnabled(true);
            B_AtualizaPedido->setEnabled(true);
            plat::Application::instance().handleException(std::current_exception());
            return;
        }
        plat::showMessage(QStringLiteral("Processamento Concluído!"));
        // From here the document exists with this reason and type, so going back is blocked and
        // advancing is allowed.
        atualiza_item = true;
        B_Voltar[0]->setEnabled(false);
        B_Avancar[0]->setEnabled(true);
    }
    // Reached after success and after a "No". Success disables the button, so a second click
    // cannot write a second document; a "No" before any update leaves it enabled.
    B_AtualizaPedido->setEnabled(!atualiza_item);
}

// The buttons are set before the error message appears. Since depois runs outside the try block,
// it is called once and its own errors go to the caller.
void TF_DevolucaoMercadoriaAssistente::passo(const std::function<void()>& abre,
                                             const std::function<void()>& depois) {
    try {
        abre();
    } catch (const std::exception&) {
        depois();
        plat::Application::instance().handleException(std::current_exception());
        return;
    }
    depois();
}

// Chooses the parameter column holding the default instruction code. The order of the tests
// matters: tipo 0 with CheckBox1 ticked takes CLASSIFICACAO_SEM_ENVIO even for an integral return,
// and only when unticked does it choose between the partial and integral codes. A tipo without a
// column, such as 2, gives an empty string.
QString TF_DevolucaoMercadoriaAssistente::instrucaoPreset() const {
    const TF_DevolucaoMercadoria& c = console();
    const int tipo = c.tipo();
    const char* coluna = nullptr;
    if ((tipo == 0 && c.CheckBox1->isChecked()) || tipo == 6)
        coluna = "CLASSIFICACAO_SEM_ENVIO";
    else if ((tipo == 0 || tipo == 1) && !c.integral())
        coluna = "CODIGO_INSTRUCAO_PARCIAL";
    else if (tipo == 0 || tipo == 1)
        coluna = "CODIGO_INSTRUCAO_INTEGRAL";
    else if (tipo == 3 || tipo == 4)
        coluna = "CODIGO_BONIFICACAO";
    else if (tipo == 8)
        coluna = "DEVOLUCAO_OUTRA_VENDA_S_ENVIO";
    // Parameters that are closed or have no row give no preset, the same as a null column.
    if (!coluna || !c.Q_Parametros->active() || c.Q_Parametros->isEmpty())
        return QString();
    const plat::Value v = c.Q_Parametros->fieldByName(QString::fromLatin1(coluna)).value();
    return v.isNull() ? QString() : QString::number(v.toInt());
}

// For type O the instruction belongs to the abatement order, not the returned one. The letter is
// set by AtualizaPedidoClick, so this gives the right order only after the update on page 0.
double TF_DevolucaoMercadoriaAssistente::pedidoInstrucao() const {
    const TF_DevolucaoMercadoria& c = console();
    if (tipo_devolucao == QLatin1String("O"))
        return sequencial_pedido_abatimento;
    return c.pedido_plataforma == 1 ? c.pedidoAgrupado(c.sequencial_pedido) : c.sequencial_pedido;
}

void TF_DevolucaoMercadoriaAssistente::InstrucaoClick() {
    // On page 9 an instruction and a payable title are alternatives: each one's click disables the
    // other's button.
    B_TituloPagar9->setEnabled(false);
    const QString codigo = instrucaoPreset();
    const double doPedido = pedidoInstrucao();
    // The code and order are worked out before passo, so an error in reading them goes to the
    // caller instead of being shown here. The lambda may capture them by reference because passo
    // calls it before returning.
    passo(
        [&] {
            if (Passos().instrucao)
                Passos().instrucao(this, codigo, false, doPedido);
        },
        [this] {
            // The handler is not told which page called it, so it sets the buttons of pages 1, 5
            // and 9 together.
            B_Voltar[9]->setEnabled(false);
            B_Avancar[9]->setEnabled(true);
            B_Voltar[1]->setEnabled(false);
            B_Avancar[1]->setEnabled(true);
            B_Avancar[5]->setEnabled(true);
        });
}

// Unlike InstrucaoClick, this passes true as the third argument and uses the console's own order,
// never the grouped or abatement one. Tipos other than 0 and 1 open the step with an empty code.
void TF_DevolucaoMercadoriaAssistente::InstrucaoIntegralClick() {
    const TF_DevolucaoMercadoria& c = console();
    QString codigo;
    if ((c.tipo() == 0 || c.tipo() == 1) && c.Q_Parametros->active() &&
        !c.Q_Parametros->isEmpty()) {
        const plat::Value v =
            c.Q_Parametros
                ->fieldByName(c.integral() ? QStringLiteral("CODIGO_INSTRUCAO_INTEGRAL")
                                           : QStringLiteral("CODIGO_INSTRUCAO_PARCIAL"))
                .value();
        codigo = v.isNull() ? QString() : QString::number(v.toInt());
    }
    passo(
        [&] {
            if (Passos().instrucao)
                Passos().instrucao(this, codigo, true, c.sequencial_pedido);
        },
        [this] {
            B_Voltar[2]->setEnabled(false);
            B_Avancar[2]->setEnabled(true);
        });
}

void TF_DevolucaoMercadoriaAssistente::BaixaTituloClick() {
    passo(
        [this] {
            // A step that has not been registered is skipped without error, and the page can still
            // be left forward.
            if (Passos().baixa)
                Passos().baixa(this);
        },
        [this] {
            B_Voltar[3]->setEnabled(false);
            B_Avancar[3]->setEnabled(true);
        });
}

void TF_DevolucaoMercadoriaAssistente::TituloReceberClick() {
    // Raised before the screen opens, because TituloDevolucaoEmAndamento reports it while the
    // title is being entered.
    titulo_devolucao = true;
    passo(
        [this] {
            if (Passos().tituloReceber)
                Passos().tituloReceber(this);
        },
        [this] { B_Avancar[7]->setEnabled(true); });
}

void TF_DevolucaoMercadoriaAssistente::entraTituloPagar() {
    // Cleared first, so a step that fails or creates nothing cannot link the title of an earlier
    // attempt.
    gerou_titulo = 0;
    passo(
        [this] {
            if (Passos().tituloPagar)
                gerou_titulo = Passos().tituloPagar(this);
        },
        [] {});
    if (gerou_titulo == 0)
        return;
    // Ties the new title to the return document. This runs outside passo, so a failed insert is
    // passed on to the caller, and the row shares the fate of the return's transaction.
    plat::Query liga;
    liga.sql().setText(QStringLiteral(
        "INSERT /*PRG #5123*/ INTO TALDA_VEN.DEVOLUCAO_PEDIDO_PAGAR\n"
        "  (ID_DEVOLUCAO_PEDIDO_PAGAR, ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_TITULO_PAGAR)\n"
        "VALUES (NEXTVAL('TALDA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR'), :ID_DEVOLUCAO_PEDIDO,\n"
        "        :SEQUENCIAL_TITULO_PAGAR)"));
    liga.paramByName(QStringLiteral("ID_DEVOLUCAO_PEDIDO"))
        .setAsFloat(console().id_devolucao_pedido);
    liga.paramByName(QStringLiteral("SEQUENCIAL_TITULO_PAGAR")).setAsFloat(gerou_titulo);
    liga.execSql();
}

// Only page 9 has its buttons changed here. If a title was created, going back is blocked; if
// gerou_titulo stayed 0, the user may still go back. Advancing is allowed in both cases.
void TF_DevolucaoMercadoriaAssistente::TituloPagarClick(int p) {
    if (p == 9)
        B_Instrucao9->setEnabled(false);
    entraTituloPagar();
    if (p == 9) {
        B_Voltar[9]->setEnabled(gerou_titulo == 0);
        B_Avancar[9]->setEnabled(true);
    }
}

// Gives false when no wizard exists, so title screens can ask at any time.
bool TituloDevolucaoEmAndamento() {
    return F_DevolucaoMercadoriaAssistente && F_DevolucaoMercadoriaAssistente->titulo_devolucao;
}

}  // namespace returns
