#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral(" ZARV 2000"));
    window.resize(508, 153);
    window.show();
    return app.exec();
}
