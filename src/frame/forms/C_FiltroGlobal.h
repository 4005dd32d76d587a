#pragma once

#include <memory>
#include <vector>

#include "core/Value.h"
#include "db/FieldType.h"
#include "db/Query.h"
#include "frame/forms/C_Filter.h"
#include "ui/Choices.h"
#include "ui/Containers.h"
#include "ui/Edits.h"

namespace forms {

// A parameter of the filtered query, kept while the filter is built.
struct ParametroFiltro {
    plat::Value value;
    QString name;
    plat::FieldType dataType;
};

// The free criteria editor: the user composes a condition in a memo, helped by
// field and operator buttons, and chooses sort fields; the result wraps the
// list's initial SQL as a derived table. The condition the user types is
// taken as SQL (that is the feature); values the buttons add are quoted and
// checked; the filtered statement is tried read-only.
class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
  public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    plat::PageControl* PageControl1;
    plat::ListBox* ListFieldWhere;
    plat::Memo* MemoWhere;
    plat::SpeedButton* SpeedButton1;  // Limpar
    plat::SpeedButton* SpeedButton2;  // Restaurar
    plat::GroupBox* GroupBoxOperadores;
    plat::ListBox* ListFieldOrder;
    plat::ListBox* ListFieldOrderSelect;
    plat::Button* B_adiciona;
    plat::Button* B_Remove;
    plat::CheckBox* ckDesc;
    std::unique_ptr<plat::Query> Query1;

    plat::Query* MTable = nullptr;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    QString StrWhere;
    QString ResultCommand;
    std::vector<ParametroFiltro> ParametersValues;
    int ParametersCount = 0;
    QString Valor;
    QString SQLCommand;

    // The SQL to use for the query; the query's own SQL when cancelled.
    QString Filtro(plat::Query& MainTable, bool Oculto);
    void B_OKClick() override;
    void B_CancelaClick() override;
    static QString AjustaOrdemDesc(const QString& ordem);
    // A value typed for the selected field, as SQL: texts quoted (quotes
    // doubled), dates checked, numbers checked.
    QString FormataValor(const QString& value);

  private:
    void expressao(const QString& title, const QString& op);
    void expressaoLike(const QString& option);
    void periodo();
    void appendToMemo(const QString& text);
    QString selectedField() const;
    plat::Field* selectedFieldOfQuery() const;
    void adiciona();
    void remove();
};

}  // namespace forms
