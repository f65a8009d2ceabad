#include "formlimit.h"

#include <QLabel>
#include <QVBoxLayout>

FormLimit *formlimit = nullptr;

FormLimit::FormLimit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Limiter / Compressor", this), 0, Qt::AlignCenter);
}

void FormLimit::updatelimitview(int)
{
    updatelimitlock();
}

void FormLimit::updatelimitlock() { }

void FormLimit::updatelimit() { }
