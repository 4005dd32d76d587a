#pragma once

#include <QString>
#include <functional>

#include "core/Value.h"

class QWidget;
namespace plat {
class DataSet;
}

namespace frame {

// The shared look-up dialog a button opens: the newer field search, the
// second one (the same search, its operators in another order), or the
// classic one whose statement filters by :WordSearch.
enum class PesquisaDialogo { Global5, Global2, Global };

// One look-up button of a screen: the edit it serves, how the dialog is
// opened, and where the chosen code goes. A screen keeps a row per edit.
struct PesquisaCampo {
    QWidget* edit = nullptr;  // focused first, where focus can go
    QString sql;
    int resultado = 1;       // the 1-based column whose value is taken
    int campoPadrao = 1;     // the field searches: the column offered first
    int operadorPadrao = 1;  // the field searches: the operator offered first
    PesquisaDialogo dialogo = PesquisaDialogo::Global5;
    QString campo;                // the record's field that receives the value
    std::function<void()> saida;  // the edit's exit step
};

// Asks for a value; on a choice puts the record in edit (through `edita`
// when the screen does more than that), writes the field and runs the exit
// step. False when the clerk cancelled: the record is left as it was.
bool Pesquisa(plat::DataSet& registro, const PesquisaCampo& c,
              const std::function<void()>& edita = {});

// The dialog alone: the chosen row's column, or Null on cancel.
plat::Value PesquisaValor(const PesquisaCampo& c);

// The classic look-up over a statement filtering by :WordSearch.
plat::Value PesquisaClassica(const QString& sql, int resultado);

}  // namespace frame
