// The player figures of the online battle's start effect. model_pos: the figure's place for the
// first hero (entries 0-2) and the second (3-5); model_rot: its turn in degrees; camera_eye and
// camera_pos: the camera and the point it looks at. The opponent's figure mirrors these in x.
model_pos <- [ 0.0, -0.95, 0.0,   0.0, -0.9, 0.0 ]
model_rot <- [ 0.0, 25.0, 0.0 ]
camera_eye <- [ 0.4, 0.25, 3.4 ]
camera_pos <- [ 0.0, 0.0, 0.0 ]
