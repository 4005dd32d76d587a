#include "TelasFixture.h"

#include <QCoreApplication>
#include <QStackedWidget>

#include "module/Library.h"
#include "ui/Buttons.h"
#include "ui/Containers.h"
#include "ui/Form.h"

namespace telasfixture {

namespace {

// The form a widget belongs to: its nearest form ancestor, itself included.
QWidget* formaDe(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (dynamic_cast<plat::Form*>(w))
            return w;
    }
    return nullptr;
}

// Hidden by its screen: it, or a container up to the window, was hidden on
// purpose. A page that is not the active one is only waiting for its tab.
bool ocultoPelaTela(QWidget* w, QWidget* janela) {
    for (; w && w != janela; w = w->parentWidget()) {
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            continue;
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    }
    return false;
}

// The page controls under raiz that no other page control under raiz holds.
std::vector<plat::PageControl*> controlesDiretos(QWidget* raiz, QWidget* janela) {
    std::vector<plat::PageControl*> out;
    for (plat::PageControl* pc : raiz->findChildren<plat::PageControl*>()) {
        if (formaDe(pc) != janela)
            continue;
        bool direto = true;
        for (QWidget* p = pc->parentWidget(); p && p != raiz; p = p->parentWidget()) {
            if (dynamic_cast<plat::PageControl*>(p)) {
                direto = false;
                break;
            }
        }
        if (direto)
            out.push_back(pc);
    }
    return out;
}

void visitaPaginas(QWidget* raiz, QWidget* janela, const std::function<void()>& visita) {
    for (plat::PageControl* pc : controlesDiretos(raiz, janela)) {
        for (plat::TabSheet* pagina : pc->pages()) {
            if (!pc->isTabVisible(pc->indexOf(pagina)))
                continue;
            pc->setActivePage(pagina);
            QCoreApplication::processEvents();
            visita();
            visitaPaginas(pagina, janela, visita);
        }
    }
}

}  // namespace

void cadaPagina(QWidget* janela, const std::function<void()>& visita) {
    visita();
    visitaPaginas(janela, janela, visita);
}

std::vector<QAbstractButton*> botoesDaJanela(QWidget* janela) {
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (!dynamic_cast<plat::SpeedButton*>(b) && !dynamic_cast<plat::Button*>(b))
            continue;
        if (formaDe(b) == janela && !ocultoPelaTela(b, janela))
            out.push_back(b);
    }
    return out;
}

std::vector<QAbstractButton*> botoesVisiveis(QWidget* janela) {
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : botoesDaJanela(janela)) {
        if (b->isVisible())
            out.push_back(b);
    }
    return out;
}

std::vector<QAbstractButton*> botoesAtivos(QWidget* janela) {
    std::vector<QAbstractButton*> out;
    for (QAbstractButton* b : botoesVisiveis(janela)) {
        if (b->isEnabled())
            out.push_back(b);
    }
    return out;
}

std::string descreve(QAbstractButton* b) {
    return (b->objectName() + QStringLiteral(": \"") + b->text() + QLatin1Char('"')).toStdString();
}

// One sequence per business table, stepped by a statement trigger. The key
// lists, session rows, preferences and the change log are the screens'
// scratch or follow from a write already counted.
void TelasTest::contaEscritas() {
    admin(R"(
CREATE SCHEMA IF NOT EXISTS escrita;
CREATE OR REPLACE FUNCTION escrita.conta() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    PERFORM nextval(format('escrita.%I', TG_TABLE_SCHEMA || '__' || TG_TABLE_NAME));
    RETURN NULL;
END;
$$;
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT n.nspname, c.relname FROM pg_class c
               JOIN pg_namespace n ON n.oid = c.relnamespace
              WHERE c.relkind = 'r' AND n.nspname LIKE 'talda%'
                AND c.relname NOT LIKE '%clausula_in%' AND c.relname NOT LIKE '%session%'
                AND c.relname NOT IN ('preferencia_usuario', 'parametro_log')
    LOOP
        EXECUTE format('CREATE SEQUENCE escrita.%I', t.nspname || '__' || t.relname);
        EXECUTE format('CREATE TRIGGER zz_escrita AFTER INSERT OR UPDATE OR DELETE ON %I.%I '
                       'FOR EACH STATEMENT EXECUTE FUNCTION escrita.conta()', t.nspname, t.relname);
    END LOOP;
END;
$$;)");
}

std::map<std::string, long> TelasTest::escritas() {
    std::map<std::string, long> out;
    const std::string linhas = admin(
        "select string_agg(sequencename || '=' || last_value, ',') from pg_sequences "
        "where schemaname = 'escrita' and last_value is not null");
    for (const QString& par :
         QString::fromStdString(linhas).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList p = par.split(QLatin1Char('='));
        out[p.at(0).toStdString()] = p.at(1).toLong();
    }
    return out;
}

}  // namespace telasfixture
