#pragma once

#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "ui/DBGrid.h"

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace plat {
class DataSet;
class DataSource;
class SpeedButton;
}  // namespace plat

// What the sales agent screen's tabs build and read alike.
namespace roles::representante {

plat::SpeedButton* botao(const char* nome, const char* legenda, QWidget* pai);
// A read-only grid over the source.
plat::DBGrid* grade(const char* nome, plat::DataSource* ds, std::vector<plat::GridColumn> colunas,
                    QWidget* pai);
// A row of buttons at the top of a tab.
QHBoxLayout* barra(QVBoxLayout* coluna, std::initializer_list<QWidget*> botoes);
// The first column of the statement's first row, or null.
plat::Value consultaValor(const QString& sql,
                          std::initializer_list<std::pair<const char*, plat::Value>> params);
// Writes that end the party's open transaction: what the detail form
// changed so far becomes permanent with them, and the party goes on being
// edited in a new one.
void comitaTransacaoEntidade();
QString texto(plat::DataSet& q, const char* nome);
qint64 numero(plat::DataSet& q, const char* nome);

}  // namespace roles::representante
