#pragma once
// The projection of the window rectangle and the rectangle of world
// coordinates currently visible. Every updateBounds reads the camera set with
// GphViewport::setCamera, which must be set before a viewport is made.
//
// Without an OpenGL window (GphWindow::hasGL() false) no OpenGL call is made;
// the bounds are kept all the same.

class GphCamera;

class GphViewport {
public:
    GphViewport(int x, int y, int width, int height, double nearPlane, double farPlane);
    virtual ~GphViewport();
    GphViewport(const GphViewport&) = delete;
    GphViewport& operator=(const GphViewport&) = delete;

    virtual void applyProjection() = 0;
    virtual void updateBounds() = 0;
    virtual double getAspect() const = 0;

    static void setCamera(GphCamera* camera);
    static GphCamera* getCamera();

    // Stores the rectangle, then applyProjection and updateBounds; issues no
    // glViewport and keeps the aspect ratios of construction.
    void setRect(int x, int y, int width, int height);
    void getRect(int& x, int& y, int& width, int& height) const;
    void setNear(double nearPlane);
    void setFar(double farPlane);
    double getNear() const { return m_nearPlane; }
    double getFar() const { return m_farPlane; }

    // Visible world rectangle after the last updateBounds (top is the larger y).
    double getLeft() const { return m_left; }
    double getRight() const { return m_right; }
    double getTop() const { return m_top; }
    double getBottom() const { return m_bottom; }
    double getAspectWidthHeight() const { return m_aspectWidthHeight; }
    double getAspectHeightWidth() const { return m_aspectHeightWidth; }
    int getX() const { return m_x; }
    int getY() const { return m_y; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

protected:
    // The camera's x and y truncated toward zero (0 without a camera).
    static void cameraCentre(double& cx, double& cy);

    double m_left = 0.0;
    double m_right = 0.0;
    double m_top = 0.0;
    double m_bottom = 0.0;
    double m_aspectWidthHeight = 0.0;
    double m_aspectHeightWidth = 0.0;
    int m_width = 0;
    int m_height = 0;
    int m_x = 0;
    int m_y = 0;
    double m_nearPlane = 0.0;
    double m_farPlane = 0.0;
};
