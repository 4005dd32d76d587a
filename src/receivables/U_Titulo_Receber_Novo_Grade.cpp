/*
 * Handles the ticks in the list, its colours, its order by column title and the making of boletos
 * for ticked titles. Ticks are written into the "check" column of Q_Titulo_Receber and read back
 * from there. A title click rebuilds the statement from sql_anterior and reopens it. The boleto
 * batch first has the detail form make boletos for titles that have none, then goes through the
 * titles that had some, one by one. What goes wrong with one of those is recorded against its key
 * and the batch goes on; the list is reopened at the end.
 */
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QHBoxLayout>

#include "boleto/U_EdocImpressaoBoleto.h"
#include "boleto/U_Rel_DivergenciaHomologacao.h"
#include "boleto/U_ValidacaoHomologacaoBoleto.h"
#include "core/Error.h"
#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "ui/Clock.h"
#include "ui/Dialogs.h"

// The grid: ticking, ordering by a column title, and the boletos of the
// ticked titles.

namespace receivables {

namespace {

// A column's key (its name less the view's) and what the statement orders by.
const std::pair<const char*, const char*> kOrdemPorColuna[] = {
    {"Empresa", "TITULO_RECEBER.CODIGO_EMPRESA"},
    {"Chave", "CHAVE"},
    {"Especie", "ESPECIE_TITULO.CODIGO_ESPECIE"},
    {"Numero", "TITULO_RECEBER.NUMERO_TITULO"},
    {"Cliente", "TITULO_RECEBER.CODIGO_CLIENTE"},
    {"Favorecido", "DESCRICAO_TITULO"},
    {"Cidade", "CIDADE_CLIENTE"},
    {"Vencimento", "TITULO_RECEBER.DATA_VENCIMENTO"},
    {"Moeda", "INDICE.CIFRA"},
    {"Valor", "TITULO_RECEBER.VALOR"},
    {"Gerado", "TR_BOLETO.GERADO"},
    {"EspecieCobranca", "ESPECIE_COBRANCA.DESCRICAO"},
    {"ValorCancelado", "VALOR_CANCELADO"},
    {"ValorRecebido", "VALOR_RECEBIDO_GRID"},
    {"ValorAtualizado", "VALOR_ATUALIZADO"},
    {"Emissao", "TITULO_RECEBER.DATA_EMISSAO"},
    {"TipoBaixa", "TITULO_RECEBER.CODIGO_TIPO_BAIXA"},
    {"Empenho", "TITULO_RECEBER.CODIGO_EMPENHO"},
    {"Liquidacao", "TITULO_RECEBER.DATA_BAIXA"},
    {"Bordero", "TITULO_RECEBER.SEQUENCIAL_BORDERO"},
    {"DataBaixa", "TITULO_RECEBER.DATA_BAIXA"},
    {"TipoCobranca", "ESPECIE_COBRANCA.TIPO"},
    {"QTDE_INCONSISTENCIAS", "QTDE_INCONSISTENCIAS"},
    {"QTDE_BOLETOS", "QTDE_BOLETOS"},
    {"NUMERO_ORDEM_VENDA", "RT.NUMERO_ORDEM_VENDA"},
    {"NUMERO_REFERENCIA_FRIGORIFICO", "RT.NUMERO_REFERENCIA_FRIGORIFICO"},
    {"NUMERO_REFERENCIA_CLIENTE", "RT.NUMERO_REFERENCIA_CLIENTE"},
};

}  // namespace

void TF_Titulo_Receber_Novo::criaSelecao() {
    auto* painel = new plat::Panel(QStringLiteral("pnlSelecao"), body());
    auto* linha = new QHBoxLayout(painel);
    b_SelecionarTodos = new plat::Button(QStringLiteral("b_SelecionarTodos"),
                                         QStringLiteral("Selecionar Todos"), painel);
    b_DesmarcarTodos = new plat::Button(QStringLiteral("b_DesmarcarTodos"),
                                        QStringLiteral("Desmarcar Todos"), painel);
    b_InverterSelecao = new plat::Button(QStringLiteral("b_InverterSelecao"),
                                         QStringLiteral("Inverter Seleção"), painel);
    linha->addWidget(b_SelecionarTodos);
    linha->addWidget(b_DesmarcarTodos);
    linha->addWidget(b_InverterSelecao);
    linha->addStretch(1);
    bodyLayout()->addWidget(painel);
}

// Settled titles black; open ones red once past due, blue up to the due day.
void TF_Titulo_Receber_Novo::corLinha(const plat::GridViewColumn&, plat::CellStyle& style) {
    // The values come from the record the dataset stands on, as no row is passed in.
    const plat::Query& q = *Q_Titulo_Receber;
    QFont fonte = view_TituloReceber->font();
    fonte.setBold(false);
    style.font = fonte;
    style.fontSet = true;
    style.foreground = Qt::black;
    if (!q.fieldByName(QStringLiteral("DATA_BAIXA")).isNull())
        return;
    const QDate vencimento = q.fieldByName(QStringLiteral("DATA_VENCIMENTO")).asDateTime().date();
    // The comparison is strict: a title due on the 10th is still blue on the 10th and turns red on
    // the 11th.
    style.foreground = vencimento < plat::Clock::now().date() ? QColor(Qt::red) : QColor(Qt::blue);
}

// Gives dataset row numbers, counted from 0, in the order the user sees. The values are read by
// row, so the current record does not move. A closed list gives an empty result.
std::vector<int> TF_Titulo_Receber_Novo::linhasMarcadas() const {
    std::vector<int> marcadas;
    const plat::Query& q = *Q_Titulo_Receber;
    if (!q.active())
        return marcadas;
    const int check = q.fieldByName(QStringLiteral("check")).index();
    for (int row : view_TituloReceber->rowsInViewOrder()) {
        if (q.valueAt(row, check).toString() == QLatin1String("1"))
            marcadas.push_back(row);
    }
    return marcadas;
}

// Each row of the view through the dataset, posted at once; a selection,
// so the title's own checks do not run.
void TF_Titulo_Receber_Novo::marcaLinhas(const std::function<int(int atual)>& novo) {
    plat::Query& q = *Q_Titulo_Receber;
    if (!q.active())
        return;
    // The rows are taken before the first post, so the loop does not depend on what posting does
    // to the view.
    const std::vector<int> linhas = view_TituloReceber->rowsInViewOrder();
    view_TituloReceber->beginUpdate();
    try {
        for (int row : linhas) {
            // Rows count from 0 and record numbers from 1. The dataset is left on the last row
            // visited.
            q.setRecNo(row + 1);
            plat::Field& check = q.fieldByName(QStringLiteral("check"));
            const int valor = novo(int(check.asInteger()));
            // Raised before edit and post, which is when it has to be in force.
            vSelecao = true;
            q.edit();
            check.setValue(plat::Value(valor));
            q.post();
        }
    } catch (...) {
        // Both ways out lower the flag and match beginUpdate with endUpdate; otherwise later edits
        // would pass for selections and the grid would stay held.
        vSelecao = false;
        view_TituloReceber->endUpdate();
        throw;
    }
    vSelecao = false;
    view_TituloReceber->endUpdate();
}

void TF_Titulo_Receber_Novo::b_SelecionarTodosClick() {
    marcaLinhas([](int) { return 1; });
}

void TF_Titulo_Receber_Novo::b_DesmarcarTodosClick() {
    marcaLinhas([](int) { return 0; });
}

void TF_Titulo_Receber_Novo::b_InverterSelecaoClick() {
    // Whatever is not 1 counts as unticked and becomes 1.
    marcaLinhas([](int atual) { return atual == 1 ? 0 : 1; });
}

void TF_Titulo_Receber_Novo::view_TituloReceberTitleClick(const plat::GridViewColumn& column) {
    QString chave = column.name;
    // Column names start with the view's name: view_TituloReceberValor leaves "Valor", the key
    // looked up in the table.
    chave.remove(0, view_TituloReceber->objectName().size());
    QString expressao;
    for (const auto& [k, e] : kOrdemPorColuna) {
        if (chave == QLatin1String(k))
            expressao = QString::fromLatin1(e);
    }
    if (expressao.isEmpty())
        return;  // "Gerar" and unknown columns keep the order
    plat::WaitCursor wait;
    plat::Query& q = *Q_Titulo_Receber;
    // Read before the text is replaced, since the present direction is known only from it.
    const QString atual = q.sql().text();
    q.close();
    if (expressao != cxcampoGrid)
        cxcampoGrid = expressao;
    // The full clause is searched, comment included, so only this expression in ascending order
    // turns to descending: first click ASC, second DESC, third ASC. Liquidacao and DataBaixa share
    // one expression, so a click on one after the other also reverses.
    const bool descendente = atual.contains(QStringLiteral("ORDER BY ") + expressao +
                                            QStringLiteral(" ASC /* ORDER ASC */"));
    // The designed statement ends with its ordering mark, the only line of
    // the outer query that orders; the sub-queries keep theirs.
    QStringList linhas = sql_anterior.split(QLatin1Char('\n'));
    for (QString& l : linhas) {
        if (l.contains(QStringLiteral("/*ORDENACAO*/")) ||
            l.contains(QStringLiteral("/* Clausula ORDER BY */")))
            l.clear();
    }
    // This mark tells aplicaOrdenacao to leave the order alone. It stays in the text until a new
    // search goes back to sql_anterior.
    linhas << QStringLiteral("/* Clausula ORDER BY */")
           << QStringLiteral("ORDER BY ") + expressao +
                  (descendente ? QStringLiteral(" DESC /* ORDER DESC */")
                               : QStringLiteral(" ASC /* ORDER ASC */"));
    q.sql().setText(linhas.join(QLatin1Char('\n')));
    const bool ordenacaoGrade = fg_OrdenacaoGrid;
    // The grid's own order is held off during this opening only; the old value comes back even
    // when the opening fails.
    fg_OrdenacaoGrid = false;
    try {
        q.open();
    } catch (...) {
        fg_OrdenacaoGrid = ordenacaoGrade;
        throw;
    }
    fg_OrdenacaoGrid = ordenacaoGrade;
}

void TF_Titulo_Receber_Novo::GeradoButtonClick() {
    auto* f = plat::Form::create<TF_Titulo_Receber_Inconsistencias>(this);
    try {
        f->showModal();
    } catch (...) {
        f->release();
        throw;
    }
    f->release();
}

// A title that already had boletos: its stored boleto printed or previewed
// with the answers of the batch's dialog, which the first such title shows.
void TF_Titulo_Receber_Novo::boletoGeradoLinha(double chave) {
    TF_Titulo_Receber_Novo_Detalhe& d = *detalhe_;
    plat::Query& q = *Q_Titulo_Receber;
    // Old problems of this title go first, so that what remains afterwards comes from this
    // attempt. The caller must have placed the dataset on the title, as the tests below read its
    // current record.
    apagaInconsistencias(chave);
    if (q.fieldByName(QStringLiteral("TIPO_COBRANCA")).asString() != QLatin1String("CO")) {
        InsereInconsistencia(chave, QStringLiteral("Somente é permitido gerar boletos para títulos "
                                                   "de Espécie Cobrança do Tipo Cobrança!"));
        return;
    }
    if (!q.fieldByName(QStringLiteral("DATA_BAIXA")).isNull()) {
        InsereInconsistencia(chave,
                             QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
        return;
    }
    // False until a dialog has been shown in this batch. A title refused above does not change it,
    // so the dialog falls to the first title that passes both tests.
    if (d.vMostrouTelaImpressaoBoleto) {
        auto* servico = plat::Form::create<boleto::TF_eDocImpressaoBoleto>(this);
        try {
            servico->ImpressaoBoletoPelaTelaTituloReceber = true;
            servico->Empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
            servico->ImprimeBoletoGerado(chave, ImprimeVisualiza == QLatin1String("V"));
        } catch (...) {
            servico->release();
            throw;
        }
        servico->release();
        return;
    }
    auto* dialogo = plat::Form::create<boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    try {
        dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
        dialogo->setSequencialTitulo(chave);
        // Tells the dialog whether the batch also had titles without boletos, as counted in
        // b_BoletoClick.
        dialogo->HabilitaDesabilitaComponentes(BoletosNovos > 0);
        dialogo->showModal();
        // Set only after showModal returns: if it throws, the next title shows the dialog again.
        d.vMostrouTelaImpressaoBoleto = true;
    } catch (...) {
        dialogo->release();
        throw;
    }
    dialogo->release();
}

void TF_Titulo_Receber_Novo::b_BoletoClick() {
    plat::Query& q = *Q_Titulo_Receber;
    const std::vector<int> marcadas = linhasMarcadas();
    if (marcadas.empty()) {
        plat::messageDlg(QStringLiteral("Nenhum título foi selecionado."), plat::MsgType::Warning,
                         plat::Btn::Ok);
        return;
    }
    // Gives the plural to the whole question: "do boleto do Título selecionado" for one title,
    // "dos boletos dos Títulos selecionados" for two or more.
    const QString s = marcadas.size() > 1 ? QStringLiteral("s") : QString();
    if (plat::messageDlg(QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") +
                             s + QStringLiteral(" do") + s + QStringLiteral(" Título") + s +
                             QStringLiteral(" selecionado") + s + QStringLiteral("?"),
                         plat::MsgType::Confirmation, plat::Btn::YesNo) != plat::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe& d = *detalhe_;
    view_TituloReceber->beginUpdate();
    const int boletos = q.fieldByName(QStringLiteral("QTDE_BOLETOS")).index();
    const int chaveCampo = q.fieldByName(QStringLiteral("CHAVE")).index();
    BoletosNovos = 0;
    // The keys are kept instead of the row numbers, because a row number may mean another title
    // once the list has been read again.
    std::vector<plat::Value> chaves;
    for (int row : marcadas) {
        if (q.valueAt(row, boletos).toString() == QLatin1String("0"))
            ++BoletosNovos;
        chaves.push_back(q.valueAt(row, chaveCampo));
    }
    d.vMostrouTelaImpressaoBoleto = false;
    // The batch's homologation problems, title after title, start from none.
    d.vErroHomologacao = false;
    boleto::LimparDivergenciasHomologacao();
    // Run on success and on failure alike. The list is reopened to show the new boleto counts, and
    // endUpdate comes last so the grid is not redrawn in between.
    auto limpa = [&] {
        d.ImpressaoBoletoPelaTelaTituloReceber = false;
        q.close();
        q.open();
        view_TituloReceber->endUpdate();
    };
    try {
        if (BoletosNovos > 0) {
            d.ImpressaoBoletoPelaTelaTituloReceber = true;
            // The form's onShow handler is called directly, before the button's click, and the
            // flag is up while both run.
            d.onShow(d);
            d.btnNovoBoletoClick();
            d.ImpressaoBoletoPelaTelaTituloReceber = false;
            if (boleto::F_Titulo_Receber_Novo_Detalhe_Boleto)
                boleto::F_Titulo_Receber_Novo_Detalhe_Boleto->release();
        }
        d.ImpressaoBoletoPelaTelaTituloReceber = true;
        for (const plat::Value& chave : chaves) {
            // A title no longer in the list is passed over.
            if (!q.locate(QStringLiteral("CHAVE"), {chave}))
                continue;
            // Takes only titles still ticked that have a boleto according to the list's current
            // data; a count of 0 belongs to the step above.
            if (q.fieldByName(QStringLiteral("check")).asString() != QLatin1String("1") ||
                q.fieldByName(QStringLiteral("QTDE_BOLETOS")).asString() == QLatin1String("0"))
                continue;
            try {
                // Errors stop at the title: a SilentAbort is dropped without a record, another
                // exception becomes an inconsistency of this key, and the loop goes on with the
                // next one.
                boletoGeradoLinha(chave.toDouble());
            } catch (const plat::SilentAbort&) {
            } catch (const std::exception& e) {
                InsereInconsistencia(chave.toDouble(), QString::fromUtf8(e.what()));
            }
        }
        // After the last title, so the batch gives one report and not one per title.
        if (d.vErroHomologacao) {
            auto* relatorio = plat::Form::create<boleto::TF_Rel_DivergenciaHomologacao>(this);
            try {
                relatorio->Pr_ImprimeDivergenciaHomologacao();
            } catch (...) {
                relatorio->release();
                throw;
            }
            relatorio->release();
        }
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

}  // namespace receivables
