#pragma once

#include "frame/forms/C_DetailGrid5.h"
#include "ui/Choices.h"
#include "ui/DataControls.h"
#include "ui/RichEdit.h"

namespace plat {
class DataSource;
class Query;
class Value;
}  // namespace plat

namespace forms {

// The editor of one collection follow-up comment (the console's and the
// title detail's): the comment's text and the date of the next follow-up,
// which is open to typing only while its box is ticked. It also holds who may
// change or delete a comment, which both lists ask before opening it.
class TF_ComentarioCobranca : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // The controls are bound to comentarios (none while it is null); rotulo
    // heads the text.
    TF_ComentarioCobranca(QWidget* owner, const QString& rotulo, plat::DataSource* comentarios);

    plat::DBRichEdit* DBRichEdit1;  // the comment
    plat::CheckBox* cbProxAcompanhamento;
    plat::DBDateEdit* DBEDATA_PROX_OCORRENCIA;

    // The date edit open (window colour) or closed (button-face colour).
    void HabilitaProxAcompanhamento(bool on);

    // Only the comment's author changes it; anyone else is told so.
    void AlteraComentario(plat::DataSet& comentario);
    // Deletes the comment after its question, when permitido; otherwise says
    // the sales parameters do not let this user.
    void ExcluiComentario(plat::DataSet& comentario, bool permitido);
    // Whether the company's sales parameters (read by parametroVenda, one
    // row per company) let the current user delete the comment: its author
    // when authors may, anyone with a user there when others may.
    static bool PodeExcluirComentario(plat::Query& parametroVenda, const plat::Value& empresa,
                                      const plat::DataSet& comentario);

  protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyPress(QChar& key) override;
};

}  // namespace forms
