#include "ui/Translator.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "ui/Menus.h"

namespace plat {

LangDispatcher::~LangDispatcher() {
    for (Translator* t : translators_)
        t->dispatcherGone();
}

void LangDispatcher::setActiveLanguage(int language) {
    language_ = language >= 1 && language <= 3 ? language : 1;
    for (Translator* t : translators_)
        t->apply();
}

void LangDispatcher::link(Translator* t) {
    translators_.push_back(t);
}

void LangDispatcher::unlink(Translator* t) {
    translators_.erase(std::remove(translators_.begin(), translators_.end(), t),
                       translators_.end());
}

Translator::Translator(LangDispatcher* dispatcher, QWidget* form)
    : dispatcher_(dispatcher), form_(form) {
    if (dispatcher_)
        dispatcher_->link(this);
}

Translator::~Translator() {
    if (dispatcher_)
        dispatcher_->unlink(this);
}

void Translator::addString(const QString& id, const QStringList& texts) {
    strings_.insert(id, texts);
}
void Translator::addCaption(const QString& component, const QStringList& texts) {
    captions_.insert(component, texts);
}
void Translator::addHint(const QString& component, const QStringList& texts) {
    hints_.insert(component, texts);
}

QString Translator::pick(const QStringList& texts) const {
    const int language = dispatcher_ ? dispatcher_->activeLanguage() : 1;
    const QString t = texts.value(language - 1);
    return t.isEmpty() ? texts.value(0) : t;
}

QString Translator::str(const QString& id) const {
    return pick(strings_.value(id));
}

void Translator::apply() {
    if (!form_)
        return;
    for (auto it = captions_.begin(); it != captions_.end(); ++it) {
        const QString text = pick(it.value());
        if (it.key() == form_->objectName()) {
            form_->setWindowTitle(text);
            continue;
        }
        QObject* o = form_->findChild<QObject*>(it.key());
        if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            b->setText(text);
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            l->setText(text);
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            g->setTitle(text);
        } else if (auto* m = dynamic_cast<MenuItem*>(o)) {
            m->setCaption(text);
        } else if (auto* w = qobject_cast<QWidget*>(o)) {
            if (auto* tabs = qobject_cast<QTabWidget*>(
                    w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
                tabs->setTabText(tabs->indexOf(w), text);
            }
        }
    }
    for (auto it = hints_.begin(); it != hints_.end(); ++it) {
        if (auto* w = form_->findChild<QWidget*>(it.key()))
            w->setToolTip(pick(it.value()));
    }
}

}  // namespace plat
