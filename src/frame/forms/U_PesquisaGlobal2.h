#pragma once

#include <QHash>

#include "frame/forms/U_PesquisaGlobal.h"

namespace forms {

// The comments a look-up's statement carries where its criterion and its
// order go.
inline const QString ClausulaWhere = QStringLiteral("/* Clausula WHERE */");
inline const QString ClausulaOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// pgSingle hides the search panel; pgWordSearch shows it.
enum pgStyle { pgSingle, pgWordSearch };

// The look-ups that search by a chosen field: a field of the query, an
// operator, a word and its letter case. The criterion goes between the
// statement's "/* Clausula WHERE */" and "/* Clausula ORDER BY */" markers,
// with the word bound as a parameter of the field's type.
class TF_PesquisaCampos : public TF_PesquisaBase {
    Q_OBJECT
  public:
    plat::Panel* Panel1;
    plat::ComboBox* ComboBox1;  // the query's fields
    plat::ComboBox* ComboBox2;  // the operators
    plat::Edit* Word_Search;
    plat::RadioButton* RadioMaiuscula;
    plat::RadioButton* RadioMinuscula;
    plat::RadioButton* RadioIdentico;

  protected:
    TF_PesquisaCampos(QWidget* owner, const QString& name, const QStringList& operators);
    // Lists the open query's fields; the defaults are 1-based positions.
    void listFields(int defaultField, int defaultOperator);
    // Puts the criterion the panel describes between the markers and binds
    // the word; opening is left to the caller.
    void setCriterion();
    // Presses OK when the query holds exactly one row; otherwise leaves the
    // first row current.
    void acceptSingleHit();
    // The button is enabled only while a word is typed.
    void enableWithWord(QWidget* button);
    // The title click of a classic grid: orders by the column, ascending,
    // keeping the criterion.
    void orderByColumn(const plat::GridColumn& column);

  private:
    QHash<QString, plat::FieldType> fieldTypes_;
};

// The look-up over a statement the caller hands to Open.
class TF_PesquisaGlobal2 : public TF_PesquisaCampos {
    Q_OBJECT
  public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    plat::DBGrid* DBGrid1;
    plat::SpeedButton* B_Pesquisa;

    // The chosen row's ResultField column, or Null on cancel; fields and
    // operators are 1-based.
    plat::Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                     pgStyle Style);
    void B_PesquisaClick();

  protected:
    void FormShow() override;
    void Pesquisa() override { B_PesquisaClick(); }
};

extern LazyForm<TF_PesquisaGlobal2> F_PesquisaGlobal2;

}  // namespace forms
