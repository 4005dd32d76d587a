/*
 * Gathers instructions for chosen titles in Q_Instrucao and keeps the total and the buttons in
 * step with that list. Adding runs in a fixed order: check the account and the instruction, append
 * a trial row, let the dialog complete it, discard it, then write one row for each title.
 * verificaInstrucao must come before preparaLinha, which reads the complement settings it stores.
 * Both adding and removing end by rebuilding the title query, so a title leaves the upper list
 * while it is in the lower one. valor_total is adjusted by the amount of each row, not summed
 * anew.
 */
#include "settlement/U_Instrucao_Titulo.h"

#include <QDateTime>

#include "core/Fmt.h"
#include "frame/U_TALDA.h"
#include "settlement/U_Instrucao_Titulo_Detalhe.h"
#include "settlement/U_Instrucao_Titulo_Interno.h"

namespace settlement {

using instrucao_interno::avisaInstrucaoInvalida;
using instrucao_interno::avisaSemPermissaoInstrucao;
using instrucao_interno::moedaInstr;
using instrucao_interno::numeroInstr;
using instrucao_interno::travaEditInstr;

// ------------------------------------------------------------------ the instruction list

void TF_Instrucao_Titulo::abreInstrucaoVazia() {
    // Opening the query gives the list its fields, and the first row is then dropped. Only one row
    // is removed, so the list ends up empty as long as the query returns no more than one.
    plat::Query& l = *Q_Instrucao;
    l.close();
    l.open();
    l.first();
    l.remove();
}

// Must be called after a change to the list or to valor_total, since nothing here refreshes the
// buttons and the label by itself.
void TF_Instrucao_Titulo::atualizaBotoes() {
    const bool linhas = Q_Instrucao->active() && !Q_Instrucao->isEmpty();
    b_remove->setEnabled(linhas);
    b_confirmar->setEnabled(linhas);
    Label6->setCaption(plat::fmt::formatFloat(QStringLiteral("0.00"), valor_total));
}

// Looks up the typed code and answers whether this user may use it, after a message if not. On
// success it leaves the complement type and flag in members for preparaLinha; on failure those
// keep their previous values.
bool TF_Instrucao_Titulo::verificaInstrucao() {
    plat::Query q;
    q.sql().setText(QStringLiteral(
        "SELECT /*PRG# 2360*/ I.GERA_REMESSA, I.DESCRICAO, I.TIPO_COMPLEMENTO, I.COMPLEMENTO,\n"
        "       PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(I.CODIGO_INSTRUCAO_COBRANCA) PERMISSAO\n"
        "  FROM TALDA_FIN.INSTRUCAO_COBRANCA I\n"
        " WHERE I.CODIGO_INSTRUCAO_COBRANCA = :codigo"));
    const QString codigo = Edit_Instrucao->text().trimmed();
    if (!codigo.isEmpty()) {
        q.paramByName(QStringLiteral("codigo")).setAsInteger(numeroInstr(codigo));
        q.open();
    }
    // With an empty code the query was never opened, and the order of this test avoids asking
    // q.isEmpty() in that case.
    if (codigo.isEmpty() || q.isEmpty()) {
        avisaInstrucaoInvalida();
        Edit_Instrucao->setFocus();
        return false;
    }
    if (q.fieldByName(QStringLiteral("PERMISSAO")).asInteger() == 0) {
        avisaSemPermissaoInstrucao(frame::CurrentDbUser(),
                                   q.fieldByName(QStringLiteral("DESCRICAO")).asString());
        return false;
    }
    tipoComplemento_ = q.fieldByName(QStringLiteral("TIPO_COMPLEMENTO")).asString();
    comComplemento_ = q.fieldByName(QStringLiteral("COMPLEMENTO")).asInteger() == 1;
    return true;
}

// A new instruction row, and the complement box of the dialog made ready
// for the instruction's complement type.
void TF_Instrucao_Titulo::preparaLinha(bool especie) {
    // The appended row stays pending: the caller must post or cancel it. It is the row that the
    // dialog edits.
    Q_Instrucao->append();
    plat::DBEdit* e = detalhe_->DBEdit1;
    // The dialog is reused, so the date mask left by an earlier instruction of type "D" would
    // otherwise stay on the box.
    e->setInputMask(QString());
    plat::Field& complemento = Q_Instrucao->fieldByName(QStringLiteral("COMPLEMENTO"));
    // With a species the dialog is not shown, and the caller supplies the complement itself.
    if (especie)
        return;
    if (comComplemento_) {
        travaEditInstr(e, true);
        // An earlier instruction of type "V" may have left the box read-only.
        e->setReadOnly(false);
        if (tipoComplemento_ == QLatin1String("D"))
            e->setInputMask(QStringLiteral("00/00/9999;_"));
        else if (tipoComplemento_ == QLatin1String("V")) {
            complemento.setValue(plat::Value(QStringLiteral(".")));
            e->setReadOnly(true);
        }
    } else {
        complemento.setValue(plat::Value(QStringLiteral(".")));
        travaEditInstr(e, false);
    }
}
// Writes one title's data into the current row of Q_Instrucao, which must already be in insert or
// edit state; posting is left to the caller. linha is a position in Q_Titulo counted from 0.
void TF_Instrucao_Titulo::preencheLinha(int linha, const plat::Value& data,
                                        const plat::Value& complemento,
                                        const plat::Value& observacao) {
    plat::Query& l = *Q_Instrucao;
    const plat::Query& t = *Q_Titulo;
    auto doTitulo = [&](const char* nome) {
        // A column missing from the current title query gives null instead of an error.
        const plat::Field* f = t.findField(QLatin1String(nome));
        return f ? t.valueAt(linha, f->index()) : plat::Value();
    };
    auto poe = [&l](const char* nome, const plat::Value& v) {
        l.fieldByName(QLatin1String(nome)).setValue(v);
    };
    // Cuts text to the given length, so a number of 34 characters keeps its first 30. Null stays
    // null and does not become an empty string.
    auto corta = [](const plat::Value& v, int n) {
        return v.isNull() ? v : plat::Value(v.toString().left(n));
    };
    const bool especie = Edit_Especie->isEnabled();
    poe("SEQUENCIAL_TITULO_RECEBER", doTitulo("Chave"));
    poe("CODIGO_INSTRUCAO_COBRANCA",
        plat::Value(static_cast<long long>(numeroInstr(Edit_Instrucao->text()))));
    poe("DATA", data);
    poe("USUARIO", plat::Value(frame::CurrentDbUser().left(30)));
    poe("DESCRICAO_INSTRUCAO", plat::Value(Lb_Instrucao->caption().left(40)));
    poe("ID_ESPECIE_COBRANCA",
        especie ? plat::Value(static_cast<long long>(numeroInstr(Edit_Especie->text())))
                : plat::Value());
    poe("NUMERO_TITULO", corta(doTitulo("Numero"), 30));
    poe("NUMERO_TITULO_BANCO", corta(doTitulo("NUMERO_TITULO_BANCO"), 30));
    poe("DATA_VENCIMENTO", doTitulo("Vencimento"));
    poe("VALOR", doTitulo("Valor"));
    poe("FAVORECIDO", corta(doTitulo("Favorecido"), 40));
    // isVisibleTo(this) asks whether the panel itself has been hidden, and its answer does not
    // depend on the window being on screen as isVisible() would.
    poe("SEQUENCIAL_CONTA_CORRENTE",
        pnlContaCorrente->isVisibleTo(this)
            ? plat::Value(
                  static_cast<long long>(contaCorrenteSelecionada->getSequencialContaCorrente()))
            : plat::Value());
    poe("COMPLEMENTO", corta(complemento, 30));
    poe("OBSERVACAO", corta(observacao, 1024));
}

void TF_Instrucao_Titulo::b_adicionaClick() {
    // All checks come before the first append, so a refusal leaves the list as it was.
    if (pnlContaCorrente->isVisibleTo(this) && !Valida_Conta_Corrente(false))
        return;
    if (!verificaInstrucao())
        return;
    plat::Query& t = *Q_Titulo;
    plat::Query& l = *Q_Instrucao;
    if (!t.active() || t.isEmpty())
        return;
    const bool especie = Edit_Especie->isEnabled();
    std::vector<int> linhas = DBGrid1->selectedRows();
    // recNo() counts from 1 and the row positions from 0, so record 5 becomes row 4.
    if (linhas.size() <= 1)
        linhas = {t.recNo() - 1};
    // The server's date at midnight, so DATA starts without a time of day.
    const plat::Value hoje(QDateTime(frame::ServerNow().date(), QTime(0, 0)));

    preparaLinha(especie);
    if (devolucao)
        l.fieldByName(QStringLiteral("COMPLEMENTO")).setValue(complementoDevolucao(linhas.front()));
    plat::Value data = hoje, complemento, observacao;
    if (especie) {
        complemento = plat::Value(Edit_Especie->text());
        observacao = plat::Value(QStringLiteral("."));
    } else {
        // With a single title the dialog can show its data. The complement already in the row is
        // passed back in so that this call does not erase it.
        if (linhas.size() == 1)
            preencheLinha(linhas.front(), hoje,
                          l.fieldByName(QStringLiteral("COMPLEMENTO")).value(), plat::Value());
        if (detalhe_->showModal() != plat::mrOk) {
            l.cancel();
            atualizaBotoes();
            return;
        }
        // The dialog's values are copied out first, because the cancel below discards the trial
        // row that holds them.
        data = l.fieldByName(QStringLiteral("DATA")).value();
        complemento = l.fieldByName(QStringLiteral("COMPLEMENTO")).value();
        observacao = l.fieldByName(QStringLiteral("OBSERVACAO")).value();
    }
    // Every chosen title gets the same date, complement and observation.
    l.cancel();
    for (int linha : linhas) {
        l.append();
        preencheLinha(linha, data, complemento, observacao);
        l.post();
        // The amount is read from the posted row, the same field that b_removeClick subtracts, so
        // adding and removing a title cancel out.
        valor_total += moedaInstr(l.fieldByName(QStringLiteral("VALOR")).value());
    }
    DBGrid1->clearSelection();
    // linhas holds positions in the present title result, so the query may be rebuilt only after
    // the loop.
    Montar_SQL_Titulo();
    atualizaBotoes();
}

void TF_Instrucao_Titulo::b_removeClick() {
    plat::Query& l = *Q_Instrucao;
    if (!l.active() || l.isEmpty())
        return;
    // The amount must be read before remove(), while the row is still the current one.
    valor_total -= moedaInstr(l.fieldByName(QStringLiteral("VALOR")).value());
    l.remove();
    Montar_SQL_Titulo();
    atualizaBotoes();
}

}  // namespace settlement
