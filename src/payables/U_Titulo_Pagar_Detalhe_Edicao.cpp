// Which fields of the title may be typed in: the rules the showing applies
// in turn (later ones override earlier ones), the view/edit switch, the two
// origin-radio rules, and what the re-read and the close give back.
#include "core/Value.h"
#include "frame/U_TALDA.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"

namespace payables {

namespace {

// Null entries are skipped because itemOrigemNa finds no widget for a position the radio lacks;
// the callers can therefore name positions without checking the radio's length. Read-only states
// and colours stay as they are.
void liga(std::initializer_list<QWidget*> ws, bool on) {
    for (QWidget* w : ws) {
        if (w)
            w->setEnabled(on);
    }
}

// Read-only and enabled are separate states: a memo takes typing when it is enabled and not
// read-only. Rules that open a memo may therefore need both this call and liga.
void memoLeitura(plat::DBMemo* m, bool ro) {
    m->setReadOnly(ro);
}

// The window colour when a control takes typing, the button face when not;
// the menu colour for a locked combo.
void colore(QWidget* w, bool janela, QPalette::ColorRole apagado = QPalette::Button) {
    // Works on a copy of the widget's palette and changes the Base role alone. It does not lock or
    // unlock anything, so callers pair it with liga to keep the look in step with the state.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, janela ? QColor(Qt::white) : p.color(apagado));
    w->setPalette(p);
}

// Settings are compared as text, so a switch counts as on when it reads exactly "1"; other
// contents count as off.
QString config(const char* nome) {
    return frame::ConfigValue(QString::fromLatin1(nome)).toString();
}

// ALTERAR_DISTRIBUICAO of the database user's employee row; null without one.
plat::Value alteraDistribuicao() {
    return frame::LookupValue(QStringLiteral("TALDA_RH.FUNCIONARIO"),
                              QStringLiteral("ALTERAR_DISTRIBUICAO"), QStringLiteral("USERNAME"),
                              QString(), plat::Value(frame::CurrentDbUser()));
}

}  // namespace

// With replication on, the company field is both disabled and read-only and its search button is
// off. Both states are written either way, so a later call undoes an earlier unlock.
// RegrasMoedaEmpresa opens the company again for a new title and has to come after this rule to
// have effect.
void TF_Titulo_Pagar_Detalhe::RegraReplicacao() {
    const bool replica = config("UTILIZA_REPLICACAO_DADOS") == QLatin1String("1");
    DBEdit20->setEnabled(!replica);
    DBEdit20->setReadOnly(replica);
    b_empresa->setEnabled(!replica);
}

// Positions count from 0 and the widget is found by its name, such as RG_Origem_3. The result is
// null when no item has that position.
QWidget* TF_Titulo_Pagar_Detalhe::itemOrigemNa(int posicao) const {
    return findChild<QWidget*>(QStringLiteral("RG_Origem_%1").arg(posicao));
}

// The first layer of rules, chosen by dataset state and then by approval. For an existing title
// with APROVACAO_PAGAMENTO other than "1", neither branch runs and the controls keep the state
// they had, which is why the state left by the previous close matters.
void TF_Titulo_Pagar_Detalhe::RegrasAntesDoModo() {
    plat::Query& t = titulo();
    const QString origem = campo("ORIGEM").asString();
    // Origins M, T and A are the ones for which a new or unapproved title shows Label32 and the
    // TabSheet6 page.
    const bool nota = origem == QLatin1String("M") || origem == QLatin1String("T") ||
                      origem == QLatin1String("A");
    if (t.state() == plat::DataSet::State::Insert) {
        liga({RG_Origem, DBEdit20, b_empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2,
              DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor},
             true);
        Label32->setVisible(nota);
        TabSheet6->setTabVisible(nota);
    } else if (config("APROVACAO_PAGAMENTO") == QLatin1String("1")) {
        const QString s = campo("SITUACAO_APROVACAO").asString();
        const bool aprovado = s == QLatin1String("A") || s == QLatin1String("V");
        // Only A and V count as approved, so N, R and an empty status all come here and leave the
        // title open for typing.
        if (!aprovado) {
            liga({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7, DBEdit2, b_Fornecedor, DBEdit5, DBComboBox1, DBDateEdit4},
                 true);
            colore(DBComboBox1, true);
            Label32->setVisible(nota);
            TabSheet6->setTabVisible(nota);
        } else if (origem != QLatin1String("P")) {
            // An approved title of an origin other than P keeps its value field and both remarks
            // open while the rest of this list is locked. The TabSheet6 page is shown here
            // whatever the origin, unlike in the branches that go by nota.
            liga({DBEdit13, B_Local, RG_Origem, DBEdit15, B_Especie, DBDateEdit1, DBDateEdit2,
                  DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor, DBEdit5,
                  DBComboBox1, DBDateEdit4},
                 false);
            DBEdit1->setEnabled(true);
            TabSheet6->setTabVisible(true);
            memoLeitura(DBMemo1, false);
            memoLeitura(DBMemo2, false);
            colore(DBComboBox1, false, QPalette::Window);
        } else {
            liga({RG_Origem, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3, DBEdit4,
                  b_indice, DBEdit7},
                 true);
            TabSheet6->setTabVisible(false);
        }
        RegraReplicacao();
        if (aprovado) {
            // Without an employee row or a value there, the result is null and both the flag and
            // the three buttons stay as they were. A value of 0 clears the flag and disables them,
            // any other sets it and enables them. AtivaDesativaControle reads the flag later, so
            // it must be settled before the view mode is applied.
            const plat::Value altera = alteraDistribuicao();
            if (!altera.isNull()) {
                altera_distribuicao = altera.toInt() != 0;
                liga({b_adiciona, b_modifica, b_exclui}, altera_distribuicao);
            }
        }
    }
    // Comes last so that it overrides the lock an approved title got above: with an integration
    // date and record number 15 the origin radio is enabled again, while a record number of 0
    // changes nothing.
    if (!campo("DATA_INTEGRACAO").isNull() && campo("NUMERO_RECNO_DATAFLEX").asInteger() != 0)
        RG_Origem->setEnabled(true);
}

// AtivaOuDesativa selects editing when true and viewing when false. Both halves start from the
// same list of value controls but differ in what they leave alone: the editing half does not touch
// the origin radio, for one, so that keeps what earlier rules gave it.
void TF_Titulo_Pagar_Detalhe::AtivaDesativaControle() {
    // A named initializer_list keeps its backing array alive for as long as the variable lives, so
    // the list can be used in either branch below.
    const std::initializer_list<QWidget*> valores = {DBEdit4,  dbMultaPerc, dbMoraPerc, DBEdit12,
                                                     DBEdit8,  DBEdit9,     DBEdit16,   DBEdit10,
                                                     DBEdit11, DBEdit14,    b_indice,   b_Banco};
    if (AtivaOuDesativa) {
        RegraReplicacao();
        liga({DBEdit13, B_Local, b_parcela, b_adiciona, b_modifica, b_exclui, DBEdit1, b_Matricula,
              dbEdtTaxaBoleto, b_add_ocorrencia, b_del_ocorrencia, cxGridAnexos},
             true);
        B_Novo->setVisible(true);
        Novo1->setEnabled(true);
        for (plat::MenuItem* m : {Adiciona1, Modifica1, Exclui1})
            m->setEnabled(true);
        liga(valores, true);
        memoLeitura(DBMemo1, false);
        memoLeitura(DBMemo2, false);
        return;
    }
    liga({DBEdit13, B_Local, B_Novo, dbEdtTaxaBoleto}, false);
    // The radio takes no read-only state: a disabled one cannot be changed either.
    RG_Origem->setEnabled(false);
    b_parcela->setEnabled(true);
    // With the permission the three buttons are left as they are, not enabled, so a lock set by an
    // earlier rule still holds. The menu items below go off in both cases.
    if (!altera_distribuicao)
        liga({b_adiciona, b_modifica, b_exclui}, false);
    for (plat::MenuItem* m : {Novo1, Adiciona1, Modifica1, Exclui1})
        m->setEnabled(false);
    liga(valores, false);
    RegraReplicacao();
    plat::Query& b = *lista_->Q_BloqueiaAlteracaoTitulo;
    // The query belongs to the list window and is not opened here. Closed, empty or with 0 in its
    // first column it means no change is allowed; a nonzero value opens the fields below even in
    // view mode, though the value controls above stay locked.
    const bool altera = b.active() && !b.isEmpty() && b.field(0).asInteger() != 0;
    liga({DBEdit15, DBEdit2, B_Especie, b_Fornecedor, DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit5,
          DBComboBox1, DBDateEdit4, DBEdit1, b_Matricula},
         altera);
    // This date is only ever locked here. When changes are allowed it keeps the state an earlier
    // rule gave it, unlike the controls in the list above.
    if (!altera)
        DBDateEdit1->setEnabled(false);
    colore(DBComboBox1, altera, QPalette::Window);
    memoLeitura(DBMemo1, !altera);
    memoLeitura(DBMemo2, true);
}

// Does nothing unless the billing method is METODO_C. It then opens or closes the location field
// from the row as stored, so an unsaved change of the approval status has no influence.
void TF_Titulo_Pagar_Detalhe::RegrasDoModo() {
    plat::Query& t = titulo();
    const bool metodoC = config("CALCULO_FATURAMENTO") == QLatin1String("METODO_C");
    if (metodoC) {
        // E4 and E5: what the invoicing system stored decides.
        plat::Query q;
        // The fields are read by position below: 0 is the record number, 2 the approval status and
        // 3 the days left, so the column order must stay. The due date comes as a parameter from
        // the open dataset, not from the stored row. Both dates are truncated to make DIAS a count
        // of whole days.
        q.sql().setText(QStringLiteral(
            "SELECT /*PRG #4044*/ NUMERO_RECNO_DATAFLEX, DATA_INTEGRACAO, SITUACAO_APROVACAO, "
            "TRUNC(CAST(:VENCIMENTO AS TIMESTAMP)) - TRUNC(SYSDATE()) DIAS "
            "FROM TALDA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE"));
        q.paramByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
        q.paramByName(QStringLiteral("VENCIMENTO"))
            .setValue(campo("DATA_VENCIMENTO_ORIGINAL").value());
        q.open();
        // Tests for null, so a stored 0 counts as a record number here. A title not yet saved has
        // no row and counts as having none.
        const bool recno = !q.isEmpty() && !q.field(0).isNull();
        if (recno) {
            // Stands outside the editing test, so these controls open in view mode as well.
            liga({DBEdit13, B_Local, DBEdit2, b_Fornecedor}, true);
            colore(DBEdit2, true);
        }
        if (editando()) {
            // Without a record number the location can change while the due date is more than one
            // day ahead: DIAS 2 enables it, while 1, 0 or a past date disables it.
            if (!recno && t.state() == plat::DataSet::State::Edit)
                liga({DBEdit13, B_Local}, !q.isEmpty() && q.field(3).asInteger() > 1);
            // Follows the due-date test because it overrides it: a title with status N gets its
            // location back even when it is due today.
            if (t.state() == plat::DataSet::State::Edit && !q.isEmpty() &&
                q.field(2).asString() == QLatin1String("N"))
                liga({DBEdit13, B_Local}, true);
        }
    }
}

void TF_Titulo_Pagar_Detalhe::RegrasMoedaEmpresa() {
    // E6: the currency of a title with payments stays.
    if (DBEdit4->isEnabled()) {
        // The query runs only if the currency is still enabled, which saves a read and keeps this
        // rule from opening a currency that an earlier one locked. One payment row is enough to
        // decide, hence LIMIT 1.
        plat::Query q;
        q.sql().setText(
            QStringLiteral("SELECT /*PRG #4044*/ 1 FROM TALDA_FIN.PAGAMENTO_TITULO "
                           "WHERE SEQUENCIAL_TITULO_PAGAR = :CHAVE LIMIT 1"));
        q.paramByName(QStringLiteral("CHAVE")).setValue(campo("SEQUENCIAL_TITULO_PAGAR").value());
        q.open();
        const bool pago = !q.isEmpty();
        liga({DBEdit4, b_indice}, !pago);
        colore(DBEdit4, !pago);
    }
    // E7
    if (titulo().state() == plat::DataSet::State::Insert) {
        // A new title may have its company chosen even with replication on, so this must follow
        // the last call of RegraReplicacao.
        DBEdit20->setEnabled(true);
        DBEdit20->setReadOnly(false);
        b_empresa->setEnabled(true);
    }
}

// The radio has one more item when its values contain C, which shifts the later positions by one:
// 5 and 6 become 6 and 7. A change to the items' order has to be carried into these numbers.
void TF_Titulo_Pagar_Detalhe::RegrasItensOrigem() {
    const QString origem = campo("ORIGEM").asString();
    const bool academico = RG_Origem->values.contains(QLatin1String("C"));
    // E8
    if (origem != QLatin1String("O"))
        liga({itemOrigemNa(academico ? 6 : 5)}, false);
    else
        RG_Origem->setEnabled(false);
    if (editando())
        liga({itemOrigemNa(academico ? 7 : 6)}, false);
    // E9
    if (origem == QLatin1String("L")) {
        // Origin L locks the title's controls whatever the earlier rules opened, and DBMemo2 stays
        // writable. It needs enabling and clearing of read-only, as view mode leaves it read-only.
        liga({DBEdit1,       DBEdit2,  DBEdit13,    DBEdit15,    DBEdit18,     DBEdit20,
              DBEdit4,       DBEdit7,  dbMultaPerc, dbMoraPerc,  DBEdit12,     DBEdit8,
              DBEdit9,       DBEdit14, DBEdit11,    DBEdit16,    DBEdit10,     dbEdtTaxaBoleto,
              dbdtDocumento, B_Local,  b_empresa,   B_Especie,   b_Fornecedor, B_Contrato,
              b_Matricula,   b_indice, b_Banco,     DBDateEdit1, DBDateEdit2,  DBDateEdit3,
              DBDateEdit4,   DBMemo1,  DBComboBox1, DBEdit5,     RG_Origem},
             false);
        DBMemo2->setEnabled(true);
        memoLeitura(DBMemo2, false);
    }
}

// Applies when the list window is visible and the title's origin is D or P. Of positions 0 to 6 it
// then leaves 3 as the one enabled item; later positions are not touched.
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!lista_->isVisible())
        return;
    const QString origem = campo("ORIGEM").asString();
    if (origem != QLatin1String("D") && origem != QLatin1String("P"))
        return;
    for (int i = 0; i <= 6; ++i)
        liga({itemOrigemNa(i)}, i == 3);
}

// Reopens a title being edited whose radio stands on P and whose status is N or V. It enables
// controls that other rules here lock, so moving it in the sequence changes the outcome.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    if (titulo().state() != plat::DataSet::State::Edit)
        return;
    // Goes by the radio's current choice, not the ORIGEM field. With nothing selected the index is
    // -1, for which value() gives an empty string, and the rule ends here.
    if (RG_Origem->values.value(RG_Origem->itemIndex()) != QLatin1String("P"))
        return;
    const QString s = campo("SITUACAO_APROVACAO").asString();
    if (s != QLatin1String("N") && s != QLatin1String("V"))
        return;
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        w->setEnabled(true);
        colore(w, true);
    }
    liga({B_Especie, DBMemo1, DBMemo2, b_adiciona, b_modifica, b_exclui, RG_Origem}, true);
    memoLeitura(DBMemo1, false);
    memoLeitura(DBMemo2, false);
    for (int i = 0; i <= 6; ++i)
        liga({itemOrigemNa(i)}, i == 3);
}

// The item at position 2 is locked for whatever origin the title has; a title of origin A also
// loses the radio, the supplier and the instalment button.
void TF_Titulo_Pagar_Detalhe::RegraAdiantamento() {
    liga({itemOrigemNa(2)}, false);
    if (campo("ORIGEM").asString() == QLatin1String("A"))
        liga({RG_Origem, DBEdit2, b_Fornecedor, b_parcela}, false);
}

// Locks first and colours afterwards, because the colours are taken from the resulting enabled
// state. Rules that run after this one and change these fields have to recolour them on their own.
void TF_Titulo_Pagar_Detalhe::RegraNotaEntrada() {
    const QString origem = campo("ORIGEM").asString();
    if (origem == QLatin1String("M"))
        liga({DBEdit20, b_empresa, DBEdit2, b_Fornecedor}, false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{DBEdit20, DBEdit15, DBEdit1, DBEdit7, DBEdit2, DBEdit4,
                                         DBDateEdit1, DBDateEdit2, DBDateEdit3})
        colore(w, w->isEnabled());
}

// E11 and E12 come between the two origin-radio rules.
void TF_Titulo_Pagar_Detalhe::RegraListaETributacao() {
    // The first rule concerns a title edited while the list window is visible and does not end the
    // method, so the tax rule below can add its locks.
    if (titulo().state() == plat::DataSet::State::Edit && lista_->isVisible())
        liga({DBEdit20, b_empresa, DBEdit15, B_Especie, DBEdit1, DBEdit2, b_Fornecedor, DBDateEdit2,
              DBDateEdit3, DBEdit4, b_indice, DBEdit7, DBEdit11, RG_Origem, DBEdit5, DBDateEdit4},
             false);
    if (campo("SEQUENCIAL_TRIBUTACAO_ENTRADA").isNull())
        return;
    // The containers are switched off as a whole before single controls are given back; the
    // reverse order would lock those again. The casts give both entries the one type the loop's
    // list needs.
    for (QWidget* w : {static_cast<QWidget*>(findChild<plat::Panel*>(QStringLiteral("Panel1"))),
                       static_cast<QWidget*>(PageControl1)})
        frame::AlternaEdicaoContainer(w, false);
    liga({b_modifica, SpeedButton2}, true);
    liga({b_adiciona, b_parcela, SpeedButton3, b_exclui}, false);
    // The modality row may still be deleted: its button comes back with the
    // remarks and the occurrences.
    liga({DBMemo1, DBMemo2, SpeedButton3, TabSheet5, b_add_ocorrencia, b_del_ocorrencia}, true);
    // Enabling alone would not be enough, since a memo may still be read-only from the container
    // switch or from view mode.
    memoLeitura(DBMemo1, false);
    memoLeitura(DBMemo2, false);
}

// Locks the same controls that RegrasAntesDoModo opens for a new title, then works out the label
// and the page again, because the re-read row may bring another origin.
void TF_Titulo_Pagar_Detalhe::RegraReleitura() {
    liga({RG_Origem, DBEdit20, b_empresa, DBEdit15, B_Especie, DBEdit1, DBDateEdit2, DBDateEdit3,
          DBEdit4, b_indice, DBEdit7, DBEdit2, b_Fornecedor},
         false);
    const QString origem = campo("ORIGEM").asString();
    const bool nota = origem == QLatin1String("M") || origem == QLatin1String("T") ||
                      origem == QLatin1String("A");
    Label32->setVisible(nota);
    TabSheet6->setTabVisible(nota);
}

// Rules that do not apply to a title leave its controls untouched, so a lock from one title, such
// as the wide one for origin L, would carry over to the next showing. Only enablement is given
// back here, not read-only states, colours or the single origin items.
void TF_Titulo_Pagar_Detalhe::RegraFechamento() {
    liga({DBEdit1,       DBEdit2,  DBEdit13,    DBEdit15,      DBEdit18,     DBEdit20,
          DBEdit4,       DBEdit7,  dbMultaPerc, dbMoraPerc,    DBEdit12,     DBEdit8,
          DBEdit9,       DBEdit14, DBEdit11,    DBEdit16,      DBEdit10,     dbEdtTaxaBoleto,
          dbdtDocumento, B_Local,  b_empresa,   B_Especie,     b_Fornecedor, B_Contrato,
          b_Matricula,   b_indice, b_Banco,     btnFavorecido, DBDateEdit2,  DBDateEdit3,
          DBDateEdit4,   DBMemo1,  DBMemo2,     DBComboBox1,   DBEdit5,      RG_Origem},
         true);
}

}  // namespace payables
