// The lightest Qt Widgets window: the floor the program's start-up and memory are held to.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label("Tarvelio");
    label.setWindowTitle("Tarvelio");
    label.show();
    return app.exec();
}
